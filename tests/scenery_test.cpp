// The landscape (band fills, the two skies, the sunless day) and the hatching of a new pet.
#include <gtest/gtest.h>

#include "scenes/scenery.h"
#include "tests/scene_test_support.h"

namespace {

// The full block as UTF-8, three bytes long, which is how picture returns glyph 219.
const std::string block = "█";

struct Scenery : ::testing::Test {
    WatchingConsole console;
    Stage stage{console, profiles::standard};
    SceneState scenes;

    // The idle screen as main_loop leaves it before a scene: cleared to the blue sky.
    void SetUp() override {
        // The colour has to be set first, because clearing fills the screen with the current
        // background.
        console.text_background(1);
        console.clear_screen();
    }
    const TextScreen& screen() const { return console.screen(); }
};

// Writing the 80th cell of row 25 would scroll the screen, so each fill leaves its last cell
// alone. That is checked at row 19 too: a fill from row 14 covers 6 rows, the tall one from row 6
// covers 14, and both end there at column 79.
TEST_F(Scenery, BandFillsStopShortOfTheLastCellAndNeverScroll) {
    struct Case {
        void (*fill)(const Stage&, int, int, int);
        int row;
        int colour;
        int last_row;  // painted in columns 1-79 only
    };
    for (Case c : {Case{fill_band, 20, 2, 25}, Case{fill_band, 20, 14, 25}, Case{fill_band, 14, 1, 19},
                   Case{fill_tall_band, 6, 1, 19}}) {
        SCOPED_TRACE(::testing::Message() << "fill from row " << c.row << " in " << c.colour);
        console.text_color(7);
        console.clear_screen();
        console.goto_xy(1, 1);
        console.write_text("x");

        c.fill(stage, 1, c.row, c.colour);

        EXPECT_EQ(screen().cell(1, 1).glyph, 'x');  // nothing scrolled
        EXPECT_EQ(screen().cursor_column(), 80);
        EXPECT_EQ(screen().cursor_row(), c.last_row);
        EXPECT_EQ(console.row(c.row - 1), blanks(80));
        for (int r = c.row; r <= c.last_row; ++r)
            for (int column = 1; column <= 80; ++column) {
                const Cell& cell = screen().cell(column, r);
                // With a last row of 25, column 80 of row 25 still holds the blank in colour 7
                // from the clearing, while column 80 of row 24 is painted.
                bool painted = r < c.last_row || column < 80;
                EXPECT_EQ(cell.glyph, painted ? 219 : ' ') << column << "," << r;
                EXPECT_EQ(cell.foreground, painted ? c.colour : 7) << column << "," << r;
            }
    }
}

TEST_F(Scenery, TheSunHidesOnlyOnDayFourteenAndWipesTheSunBefore) {
    draw_scenery(stage, scenes);
    EXPECT_EQ(picture(screen(), 1, 6),
              "\n" +
              blanks(44) + times(7, block) + "\n" +
              blanks(9) + times(6, block) + blanks(29) + times(7, block) + "\n" +
              blanks(7) + times(10, block) + blanks(27) + times(7, block) + "\n" +
              blanks(4) + times(14, block) + "\n"
              "\n");
    EXPECT_EQ(screen().colours().foreground, 6);
    EXPECT_EQ(screen().cursor_row(), 5);  // each sun row ended with a line end

    // Day 14 comes first, over the sun already drawn, so it must erase and not merely skip; 15
    // then has to bring the sun back, and -14 shows that the sign counts.
    for (std::int16_t day : {14, 15, 13, 0, -14}) {
        set_sky_selector(scenes, day);
        draw_scenery(stage, scenes);
        std::string sun = times(7, day == 14 ? "." : "e");
        for (int row = 2; row <= 4; ++row) EXPECT_EQ(colours(screen(), row, 45, 51), sun) << day << " " << row;
        EXPECT_EQ(colours(screen(), 3, 10, 15), "ffffff") << day;
        EXPECT_EQ(screen().cell(45, 3).background, 1);
    }
}

TEST_F(Scenery, CloudsLeaveAnEarlierSunPeekingOutAndTheSunlessDayCutsAGapInThem) {
    draw_scenery(stage, scenes);
    draw_cloudy_scenery(stage);
    EXPECT_EQ(picture(screen(), 1, 6),
              blanks(37) + times(11, block) + "\n" +
              blanks(17) + times(7, block) + blanks(10) + times(17, block) + "\n" +
              blanks(9) + times(17, block) + blanks(3) + times(22, block) + "\n" +
              blanks(5) + times(36, block) + blanks(3) + times(7, block) + "\n" +
              blanks(2) + times(17, block) + "\n"
              "\n");
    // The sun fills columns 45 to 51. In row 2 white covers 35 to 49 and leaves 50 and 51 yellow,
    // in row 3 it covers the sun whole, and in row 4 it ends at 41, so the seven sun cells show.
    EXPECT_EQ(colours(screen(), 2, 35, 52), times(15, "f") + "ee.");
    EXPECT_EQ(colours(screen(), 3, 30, 52), times(22, "f") + ".");
    EXPECT_EQ(colours(screen(), 4, 28, 52), times(14, "f") + "..." + times(7, "e") + ".");
    EXPECT_EQ(screen().colours().foreground, 6);

    set_sky_selector(scenes, 14);
    draw_scenery(stage, scenes);
    // Wiping clears columns 45 to 51 whatever they hold: the row keeps 10 white cells, 35 to 44,
    // then come seven wiped ones and the blank at 52.
    EXPECT_EQ(colours(screen(), 2, 35, 52), times(10, "f") + times(8, "."));
    EXPECT_EQ(colours(screen(), 3, 30, 52), times(15, "f") + times(8, "."));
}

TEST(CrackTone, IsAWaitThenAHighAndALowNote) {
    struct Case {
        const TempoProfile& tempo;
        std::vector<ToneRecord> tones;
    };
    // A record is start time, pitch and length. Standard waits 300 ms and plays 100, so the low
    // note starts at 400; slow waits 500 and plays 150, which gives 650. The low note lasts 80 in
    // both.
    for (const Case& c : {Case{profiles::standard, {{300, 225, 100}, {400, 150, 80}}},
                          Case{profiles::slow, {{500, 225, 150}, {650, 150, 80}}}}) {
        HeadlessConsole console;
        crack_tone(Stage{console, c.tempo});
        EXPECT_EQ(console.tones(), c.tones) << c.tempo.name;
    }
}

// The hatched baby, the upright walking frame at column 40, blinking.
const std::string hatched =
    blanks(39) + "▓█▀▀▀▀▀▀█▓\n" +
    blanks(39) + "▓█ ░█░█ █▓\n" +
    blanks(39) + "▓█      █▓\n" +
    blanks(39) + "▀█  ◄▬► █▀\n" +
    blanks(39) + " ▒▒▒▒▒▒▒▒\n";

TEST_F(Scenery, HatchingLeavesTheBlinkingBabyAndWipesTheMouthRowsLastCell) {
    console.press("x");
    hatching(stage);

    EXPECT_EQ(picture(screen(), 14, 20), "\n" + hatched + times(80, block) + "\n");
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(colours(screen(), row, 45, 51), "eeeeeee");  // the sun is up
    for (int row = 15; row <= 19; ++row)
        for (int column = 40; column <= 49; ++column) {
            // This cell is the exception checked below: blue on blue without blinking. Blanks
            // inside the frame are tested too, as column 40 of row 19 is a space and still has to
            // be brown and blinking.
            if (row == 19 && column == 49) continue;
            const Cell& cell = screen().cell(column, row);
            EXPECT_EQ(cell.foreground, 6) << column << "," << row;
            EXPECT_TRUE(cell.blink) << column << "," << row;
        }
    const Cell& wiped = screen().cell(49, 19);
    EXPECT_EQ(wiped.foreground, 1);
    EXPECT_EQ(wiped.background, 1);
    EXPECT_FALSE(wiped.blink);
    EXPECT_EQ(colours(screen(), 20), times(80, "2"));
    EXPECT_EQ(screen().colours(), (Colours{6, 1, false}));
    EXPECT_EQ(console.keys_waiting(), 1u);  // the hatching never looks at the keyboard
}

TEST_F(Scenery, TheEggRisesRowByRowBetweenCracksAndRocksBetweenKnocks) {
    const std::string top = blanks(39) + "▓█▀▀▀▀▀▀█▓\n";
    const std::string eyes = blanks(39) + "▓█ ░█░█ █▓\n";
    const std::string shifted = blanks(39) + "▓█ █░█░ █▓\n";
    const std::string body = blanks(39) + "▓█      █▓\n";
    const std::string mouth = blanks(39) + "▀█  ◄▬► █▀\n";
    struct Moment {
        std::int64_t ms;
        std::string rows_16_to_19;
    };
    // Each time picks the last picture shown at or before it. The first knock sounds from 1360 to
    // 1510, so 1400 falls inside it. The crack before row 17 sounds from 2610 to 2790 after a wait
    // of 300, so 2500 still shows two rows and 2850 shows three.
    for (const Moment& m : {
             Moment{300, "\n\n\n" + top},                 // first crack
             Moment{1400, "\n\n" + top + eyes},           // first knock: the rows follow it
             Moment{1550, "\n\n" + top + shifted},
             Moment{1850, "\n\n" + top + eyes},
             Moment{2200, "\n\n" + top + shifted},
             Moment{2500, "\n\n" + top + shifted},         // the crack comes before the rise
             Moment{2850, "\n" + top + eyes + body},
             Moment{3500, top + eyes + body + mouth},
             Moment{4500, hatched.substr(hatched.find('\n') + 1)},
         }) {
        // Time on a console only runs forward and the hook keeps one picture, so each moment
        // replays the hatching from the start.
        WatchingConsole watched;
        watched.text_background(1);
        watched.clear_screen();
        TextScreen seen;
        watched.keep_screen_at(m.ms, seen);
        hatching(Stage{watched, profiles::standard});
        std::string expected = m.rows_16_to_19;
        EXPECT_EQ(picture(seen, 16, 19), expected) << m.ms;
    }
}

TEST_F(Scenery, HatchingSoundsFiveCracksAndThreeKnocksInBothProfiles) {
    hatching(stage);
    EXPECT_EQ(console.tones(), (std::vector<ToneRecord>{
                                   {400, 225, 100}, {500, 150, 80},     // row 19
                                   {1030, 225, 100}, {1130, 150, 80},   // row 18
                                   {1360, 100, 150}, {1660, 100, 150}, {1960, 100, 150},  // rocking
                                   {2610, 225, 100}, {2710, 150, 80},   // row 17
                                   {3240, 225, 100}, {3340, 150, 80},   // row 16
                                   {3920, 225, 100}, {4020, 150, 80},   // out
                               }));
    EXPECT_EQ(console.now_ms(), 5600);

    WatchingConsole slow_console;
    hatching(Stage{slow_console, profiles::slow});
    std::vector<std::pair<int, std::int64_t>> notes;
    // The start times are dropped, so the slow run is compared by pitch and length alone, with its
    // total time checked at the end.
    for (const ToneRecord& t : slow_console.tones()) notes.emplace_back(t.hz, t.length_ms);
    using N = std::vector<std::pair<int, std::int64_t>>;
    N crack{{225, 150}, {150, 80}};
    N expected;
    // Five cracks of two notes and three knocks make 13 notes, in the same order as the standard
    // list above.
    for (const N& part : {crack, crack, N{{100, 150}, {100, 150}, {100, 150}}, crack, crack, crack})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(slow_console.now_ms(), 17100);
}

}  // namespace
