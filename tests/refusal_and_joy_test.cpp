// The pet's refusal and joy: the body form chosen by age, the length of a call in both tempos, the tones,
// the frames, and the screen they leave behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/refusal_and_joy.h"
#include "console/headless_console.h"
#include "screen_text.h"

namespace {

// Keeps a copy of the screen at the start of every pause (a tone is a pause too), so the frames that
// an animation shows on its way can be looked at afterwards.
class FilmingConsole : public HeadlessConsole {
public:
    // One entry for each wait, in order. With five waits to a repetition of the small forms,
    // shots[5] is the start of the second.
    std::vector<TextScreen> shots;

protected:
    // The copy is taken before the time is passed on, so it shows what the player sees during this
    // pause. The base call is still needed, since it moves the virtual clock.
    void wait(int ms) override {
        shots.push_back(screen());
        HeadlessConsole::wait(ms);
    }
};

using Animation = void (*)(const Stage&, std::int16_t);

// The screen of the menu, in which the care actions start.
void enter_menu_screen(Console& console) {
    // Mode 1, background 4 and colour 1 all differ from what the animations leave behind (mode 3,
    // background 0 or 3, colour 6), so a setting that an animation failed to make would show up in
    // the last-frame test.
    console.text_mode(1);
    console.text_background(4);
    console.text_color(1);
    console.clear_screen();
}

// standard_ms holds for the standard tempo only; in the slow tempo one length serves for every
// form, so it needs no column here.
struct LengthCase {
    const char* name;
    Animation animation;
    std::int16_t age;
    int standard_ms;
};

// The ages sit on both sides of each change of form: 0 and 1 are small, 2 and 3 middle, 4 and up
// large, with 18 showing that the large form has no upper age near 5. Five repetitions make up
// each length, so refuse at age 4 averages 1080 ms a repetition, 780 of them tones (80 + 700).
TEST(RefusalAndJoy, EachCallLastsWhatItsBodyFormTakesInBothTempos) {
    const std::vector<LengthCase> cases{
        {"refuse", refuse, 0, 2400},  {"refuse", refuse, 1, 2400},  {"refuse", refuse, 2, 2700},
        {"refuse", refuse, 3, 2700},  {"refuse", refuse, 4, 5400},  {"refuse", refuse, 5, 5400},
        {"refuse", refuse, 18, 5400}, {"rejoice", rejoice, 0, 2450}, {"rejoice", rejoice, 1, 2450},
        {"rejoice", rejoice, 2, 5200}, {"rejoice", rejoice, 3, 5200}, {"rejoice", rejoice, 4, 2300},
        {"rejoice", rejoice, 5, 2300}, {"rejoice", rejoice, 18, 2300},
    };
    for (const LengthCase& c : cases) {
        // The profiles are held by address, which lets the expected length below be chosen by
        // comparing pointers.
        for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
            HeadlessConsole console;
            Stage stage{console, *tempo};
            // 10500 ms is 2100 ms for each of five repetitions: two tones of 300 ms and 1500 ms of
            // plain pauses, whatever the form.
            int expected = tempo == &profiles::slow ? 10500 : c.standard_ms;
            // The second call must not be shortened by the counter the first one left behind.
            for (int call = 1; call <= 2; ++call) {
                // The console is shared by both calls and its clock runs on, so each call is
                // measured from its own start. For refuse at age 0 the second one begins at 2400
                // and must end at 4800.
                std::int64_t start = console.now_ms();
                c.animation(stage, c.age);
                EXPECT_EQ(console.now_ms() - start, expected)
                    << c.name << " age " << c.age << ' ' << tempo->name << " call " << call;
            }
        }
    }
}

TEST(RefusalAndJoy, TwoTonesARepetitionFiveTimesOverAndOnlyTheLittleOnesLandingDiffersInSlow) {
    struct Case {
        const char* name;
        Animation animation;
        std::int16_t age;
        const TempoProfile* tempo;
        // b is the first tone of each repetition and c the second. Only their pitch and length are
        // compared.
        ToneRecord b, c;  // start_ms unused
    };
    // In the standard tempo the small form's joy has a second tone of 100 Hz, where the slow tempo
    // has 300. The other pitches are the same in both tempos: 150 Hz for a refusal and 300 for
    // joy.
    const std::vector<Case> cases{
        {"refuse small", refuse, 0, &profiles::standard, {0, 150, 100}, {0, 150, 100}},
        {"refuse middle", refuse, 2, &profiles::standard, {0, 150, 80}, {0, 150, 80}},
        {"refuse large", refuse, 4, &profiles::standard, {0, 150, 80}, {0, 150, 700}},
        {"rejoice small", rejoice, 1, &profiles::standard, {0, 300, 80}, {0, 100, 100}},
        {"rejoice middle", rejoice, 3, &profiles::standard, {0, 300, 700}, {0, 300, 80}},
        {"rejoice large", rejoice, 5, &profiles::standard, {0, 300, 70}, {0, 300, 80}},
        {"refuse small slow", refuse, 0, &profiles::slow, {0, 150, 300}, {0, 150, 300}},
        {"rejoice small slow", rejoice, 0, &profiles::slow, {0, 300, 300}, {0, 300, 300}},
        {"rejoice large slow", rejoice, 4, &profiles::slow, {0, 300, 300}, {0, 300, 300}},
    };
    for (const Case& c : cases) {
        HeadlessConsole console;
        c.animation(Stage{console, *c.tempo}, c.age);
        // Two tones in each of five repetitions. This has to be an ASSERT, because the loop below
        // indexes ten records and would read past the end of a shorter list.
        ASSERT_EQ(console.tones().size(), 10u) << c.name;
        for (std::size_t i = 0; i < 10; ++i) {
            // Even indices are the first tone of a repetition and odd ones the second: tone 6
            // opens the fourth repetition and is compared with b.
            const ToneRecord& want = i % 2 == 0 ? c.b : c.c;
            EXPECT_EQ(console.tones()[i].hz, want.hz) << c.name << " tone " << i;
            EXPECT_EQ(console.tones()[i].length_ms, want.length_ms) << c.name << " tone " << i;
        }
    }
}

// Each case starts from the menu's 40-column screen, so the switch to 80 columns, the background
// and the colour must all come from the animation.
TEST(RefusalAndJoy, LeavesTheLastFrameOnItsBackgroundIn80ColumnsAndBrown) {
    struct Case {
        const char* name;
        Animation animation;
        std::int16_t age;
        int background;
        // The rows between which frame_c is compared, both included. Everything above first_row
        // must be blank.
        int first_row, last_row;
        std::string frame_c;
    };
    // A refusal ends with the feet on row 19. Joy ends in mid-air, hence the blank rows closing
    // its frames: the feet are on row 18 for the small form, 17 for the middle and 16 for the
    // large one.
    const std::vector<Case> cases{
        {"refuse small", refuse, 1, 0, 15, 19,
         "                                  █▀▀▀▀█▓\n"
         "                                  █ █░ █▓\n"
         "                                  █    █▓\n"
         "                                  ▀█►   █▀\n"
         "                                   ▒▒▒▒▒▒\n"},
        {"refuse middle", refuse, 2, 0, 12, 19,
         "                                  ▄▀▀▀▄\n"
         "                                █▀   ▄▀\n"
         "                                 ▀▀█   ▀▀█\n"
         "                                  █       █\n"
         "                                   ▀▄▄▄  █\n"
         "                                    █   █\n"
         "                                     █ █\n"
         "                                   ▒▒▒▒▒\n"},
        {"refuse large", refuse, 18, 0, 9, 19,
         "                                ▄▀▀▀▀▄\n"
         "                              █▀    ▄▀\n"
         "                               ▀▀█   ▀▀▀█\n"
         "                                █        █\n"
         "                               █         █\n"
         "                                █        █\n"
         "                                 ▀▄▄▄   █\n"
         "                                  █    █\n"
         "                                   █  █\n"
         "                                   █  █\n"
         "                                 ▒▒▒▒▒▒\n"},
        {"rejoice small", rejoice, 0, 3, 14, 19,
         "                                  ▓█▀▀▀▀▀▀█▓\n"
         "                                  ▓█ ░█░█ █▓\n"
         "                                  ▓█      █▓\n"
         "                                  ▀█  ◄▬► █▀\n"
         "                                   ▒▒▒▒▒▒▒▒\n"
         "\n"},
        {"rejoice middle", rejoice, 3, 3, 10, 19,
         "                                    ▄▀▀▀▄\n"
         "                                   ▀▄   ▄▀\n"
         "                                  █  ▀▀▀  █\n"
         "                                ▀▀ █     █ ▀▀\n"
         "                                  █ ▄▄▄▄▄ █\n"
         "                                 █ █     █ █\n"
         "                                █ █       █ █\n"
         "                               ▒▒▒▒       ▒▒▒▒\n"
         "\n"
         "\n"},
        {"rejoice large", rejoice, 4, 3, 6, 19,
         "                                   ▄▀▀▀▄\n"
         "                                   █   █\n"
         "                                  ▀▄   ▄▀\n"
         "                                ██  ▀▀▀  ██\n"
         "                             ▀▀▀ █       █ ▀▀▀\n"
         "                                 █       █\n"
         "                                █  ▄▄▄▄▄  █\n"
         "                               █  █     █  █\n"
         "                               █ █       █  █\n"
         "                              █ █         █ █\n"
         "                             ▒▒▒▒         ▒▒▒▒\n"
         "\n"
         "\n"
         "\n"},
    };
    for (const Case& c : cases) {
        HeadlessConsole console;
        enter_menu_screen(console);
        c.animation(Stage{console, profiles::standard}, c.age);
        const TextScreen& screen = console.screen();
        EXPECT_EQ(screen.mode(), 3) << c.name;
        // These are the colours the console would write with next, checked apart from the cells
        // because the following screen inherits them.
        EXPECT_EQ(screen.colours().foreground, 6) << c.name;
        EXPECT_EQ(screen.colours().background, c.background) << c.name;
        EXPECT_EQ(screen_rows(screen, c.first_row, c.last_row), c.frame_c) << c.name;
        // screen_rows gives a bare newline for a blank row, so for first_row 15 the fourteen rows
        // above must come out as fourteen newlines.
        EXPECT_EQ(screen_rows(screen, 1, c.first_row - 1), std::string(static_cast<std::size_t>(c.first_row - 1), '\n'))
            << c.name;
        // All 2000 cells are looked at, since screen_rows compares text alone and would miss a
        // patch of the menu's red left under blanks.
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                const Cell& cell = screen.cell(column, row);
                ASSERT_EQ(cell.background, c.background) << c.name << " at " << column << ',' << row;
                // The foreground of a blank cannot be seen, so it counts only where a glyph
                // stands.
                if (cell.glyph != ' ') {
                    ASSERT_EQ(cell.foreground, 6) << c.name << " at " << column << ',' << row;
                }
            }
    }
}

// The small forms clear only before the first repetition: from the second on, frame A is drawn over the
// frame C before it, and must hide it completely.
TEST(RefusalAndJoy, TheLittleOnesFrameADrawnOverFrameCShowsNothingOfIt) {
    // Age 0 picks the small form in both animations.
    for (Animation animation : {refuse, rejoice}) {
        FilmingConsole console;
        animation(Stage{console, profiles::standard}, 0);
        // The last shot used below is number 20, the start of the fifth repetition, so the count
        // must be settled before any indexing.
        ASSERT_EQ(console.shots.size(), 25u);  // five pauses and tones a repetition
        // This frame was drawn on a cleared screen and serves as the pattern. Shots 5, 10, 15 and
        // 20 show the same frame drawn over what the previous repetition left; for joy that
        // includes the jump's top line on row 14, which the standing frame has to blank out.
        const TextScreen& first_a = console.shots[0];
        for (std::size_t repetition = 1; repetition < 5; ++repetition)
            for (int row = 1; row <= 25; ++row)
                EXPECT_EQ(console.shots[repetition * 5].row_text(row), first_a.row_text(row)) << "row " << row;
    }
}

TEST(RefusalAndJoy, TheLittleOneCrouchesAndThenJumps) {
    FilmingConsole console;
    rejoice(Stage{console, profiles::standard}, 1);
    // Standing, with the feet on row 19 and the head on row 15.
    EXPECT_EQ(screen_rows(console.shots[0], 14, 19),
              "\n"
              "                                  ▓█▀▀▀▀▀▀█▓\n"
              "                                  ▓█ ░█░█ █▓\n"
              "                                  ▓█      █▓\n"
              "                                  ▀█  ◄▬► █▀\n"
              "                                   ▒▒▒▒▒▒▒▒\n");
    // Crouching: the feet stay on row 19, the figure is one row shorter and two columns further
    // right. The jump that follows is the small joy frame of the last-frame test, on rows 14 to
    // 18.
    EXPECT_EQ(screen_rows(console.shots[1], 14, 19),
              "\n"
              "\n"
              "                                    ▓█▀▀▀▀▀▀█▒\n"
              "                                    ▓█ ░█░█ █▒\n"
              "                                    ▀█  ◄▬► █▀\n"
              "                                     ▒▒▒▒▒▒▒▒\n");
}

// The key arrives at 300 ms, well inside both animations (2700 and 5200 ms at age 3). They must
// neither read it nor be cut short by emptying the queue, so that whatever runs next can still
// take it.
TEST(RefusalAndJoy, AKeyPressedMeanwhileIsStillWaitingAfterwards) {
    for (Animation animation : {refuse, rejoice}) {
        HeadlessConsole console;
        console.press_at(300, "x");
        animation(Stage{console, profiles::standard}, 3);
        EXPECT_EQ(console.keys_waiting(), 1u);
        EXPECT_EQ(console.read_key(), 'x');
    }
}

}  // namespace
