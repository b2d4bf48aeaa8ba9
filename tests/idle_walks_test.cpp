// The ten idle walks: where each band's walk ends, what a key pressed early does, the frames' rows and
// the pauses summed in both tempo profiles.
#include <gtest/gtest.h>

#include "scenes/idle_walks.h"
#include "tests/scene_test_support.h"

namespace {

// An iteration shows frame A and then frame B further right. The table gives where and when each
// must stand.
struct WalkCase {
    const char* name;
    void (*walk)(const Stage&, SceneState&);
    // The column of the very first frame A.
    int first_step;
    // Rows of the two frames' tops. They differ where a frame hops: idle_child_3 has A three rows
    // above B, idle_youth_3 has B two rows above A.
    int top_a;
    std::string a_top_row;
    int top_b;
    std::string b_top_row;
    int iterations;
    // The first B stands three columns right of first_step, and the rest follows from the stride.
    // The baby's goes from 4 to 68 in 16 further iterations, 4 columns each; the child's from 6 to
    // 60 in 9, 6 each; the youth's and the adult's from 8 to 64 in 7, 8 each. Change the
    // iterations and this column together.
    int last_b_column;
    // The row below the last frame B, so the walk that ends in a jump has 18 where the others have
    // 20.
    int cursor_row;
    // Must be shorter than iteration_ms, or frame B would already have replaced the frame to be
    // compared.
    std::int64_t a_shown_at_ms;  // during the first frame A, standard tempo
    std::int64_t iteration_ms;   // standard
    std::int64_t slow_iteration_ms;
};

const std::string baby_top = "▓█▀▀▀▀▀▀█▓";
const std::string child_top = " ▓█▀▀▀▀▀▀▀▀█▓";
const std::string youth_a_top = "   ██▀▀▀▀▄▄▄";
// Two blanks more than frame A, so the head moves forward within the frame as well as with the
// step.
const std::string youth_b_top = "     ██▀▀▀▀▄▄▄";
const std::string adult_top = "      ▄▀▀█▀▀▄▄";

const WalkCase walks[] = {
    {"idle_baby_1", idle_baby_1, 1, 15, baby_top, 15, baby_top, 17, 68, 20, 900, 1200, 3400},
    {"idle_baby_2", idle_baby_2, 1, 14, baby_top, 15, baby_top, 17, 68, 20, 600, 800, 3000},
    {"idle_child_1", idle_child_1, 3, 13, child_top, 13, child_top, 10, 60, 20, 600, 800, 3000},
    {"idle_child_2", idle_child_2, 3, 13, child_top, 13, child_top, 10, 60, 20, 200, 300, 1500},
    {"idle_child_3", idle_child_3, 3, 10, child_top, 13, child_top, 10, 60, 20, 200, 300, 1900},
    {"idle_youth_1", idle_youth_1, 5, 11, youth_a_top, 11, youth_b_top, 8, 64, 20, 600, 800, 3000},
    {"idle_youth_2", idle_youth_2, 5, 11, youth_a_top, 11, youth_b_top, 8, 64, 20, 500, 600, 1500},
    {"idle_youth_3", idle_youth_3, 5, 11, youth_a_top, 9, youth_b_top, 8, 64, 18, 300, 400, 1900},
    {"idle_adult_1", idle_adult_1, 5, 8, adult_top, 8, adult_top, 8, 64, 20, 600, 800, 3000},
    {"idle_adult_2", idle_adult_2, 5, 8, adult_top, 8, adult_top, 8, 64, 20, 500, 600, 1800},
};

std::string row_at(const TextScreen& screen, int row) { return picture(screen, row, row); }
std::string placed(int column, const std::string& text) { return blanks(column - 1) + text + "\n"; }

// The screen as main_loop leaves it before the idle loop: cleared to the blue sky.
void prepare(HeadlessConsole& console) {
    console.text_background(1);
    console.clear_screen();
}

TEST(IdleWalks, EachBandsWalkEndsAtItsColumnWithTheCursorBelowTheLastFrame) {
    for (const WalkCase& w : walks) {
        SCOPED_TRACE(w.name);
        for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
            WatchingConsole console;
            prepare(console);
            SceneState scenes;
            TextScreen first_a;
            // Has to be asked for before the walk, which is what moves the clock past that moment.
            console.keep_screen_at(w.a_shown_at_ms, first_a);
            w.walk(Stage{console, *tempo}, scenes);

            const TextScreen& s = console.screen();
            std::int64_t per_iteration = tempo == &profiles::slow ? w.slow_iteration_ms : w.iteration_ms;
            // For idle_baby_1 this is 17 * 1200 = 20400 ms, and 17 * 3400 = 57800 ms in the slow
            // tempo.
            EXPECT_EQ(console.now_ms(), w.iterations * per_iteration) << tempo->name;
            EXPECT_EQ(row_at(s, w.top_b), placed(w.last_b_column, w.b_top_row)) << tempo->name;
            // An empty row above B shows that the wipe also reached a frame A that stood higher,
            // as in idle_child_3.
            EXPECT_EQ(row_at(s, w.top_b - 1), "\n");
            EXPECT_EQ(s.cursor_column(), 1);
            EXPECT_EQ(s.cursor_row(), w.cursor_row);
            EXPECT_EQ(s.colours().foreground, 2);
            EXPECT_EQ(colours(s, 20), times(80, "2"));
            EXPECT_EQ(colours(s, 3, 45, 51), "eeeeeee");
            EXPECT_EQ(scenes.walk_column, 0);
            EXPECT_EQ(scenes.walk_steps, 0);
            // The moment in the table is given for the standard tempo; in the slow run the kept
            // screen is ignored.
            if (tempo == &profiles::standard) {
                EXPECT_EQ(row_at(first_a, w.top_a), placed(w.first_step, w.a_top_row));
                EXPECT_EQ(row_at(first_a, w.top_a - 1), "\n");
            }
        }
    }
}

TEST(IdleWalks, AKeyPressedEarlyLetsTheFirstIterationFinishAndStaysUnread) {
    for (const WalkCase& w : walks) {
        SCOPED_TRACE(w.name);
        WatchingConsole console;
        prepare(console);
        SceneState scenes;
        console.press_at(1, "k");
        w.walk(Stage{console, profiles::standard}, scenes);

        // One whole iteration although the key came at 1 ms: the walk looks for a key when an
        // iteration is over, so a half-drawn step is not left on the screen.
        EXPECT_EQ(console.now_ms(), w.iteration_ms);
        // Frame A stood at first_step and B is three columns further, so the baby stops at column
        // 4 and the child at 6.
        EXPECT_EQ(row_at(console.screen(), w.top_b), placed(w.first_step + 3, w.b_top_row));
        EXPECT_EQ(console.screen().cursor_row(), w.cursor_row);
        EXPECT_EQ(console.screen().colours().foreground, 2);
        // The key is left for the caller to read.
        EXPECT_EQ(console.keys_waiting(), 1u);
        EXPECT_EQ(scenes.walk_column, 0);
        EXPECT_EQ(scenes.walk_steps, 0);
    }
}

TEST(IdleWalks, TheLastFramesStandWholeOnTheGround) {
    // The text has one line per row from first_row to 19. The youth's has three empty rows, nine
    // of figure and two empty ones below, 14 in all.
    struct Case {
        void (*walk)(const Stage&, SceneState&);
        int first_row;
        std::string rows;  // from first_row to row 19
    };
    const Case cases[] = {
        {idle_baby_1, 14,
         "\n" +
         placed(68, "▓█▀▀▀▀▀▀█▓") +
         placed(68, "▓█ ░█░█ █▓") +
         placed(68, "▓█      █▓") +
         placed(68, "▀█  ◄▬► █▀") +
         placed(68, " ▒▒▒▒▒▒▒▒")},
        // The jump on frame B leaves the two rows above the ground empty.
        {idle_youth_3, 6,
         "\n\n\n" +
         placed(64, "     ██▀▀▀▀▄▄▄") +
         placed(64, "    █        █") +
         placed(64, "   █   █ ▀█▄▀") +
         placed(64, "   █  █   █") +
         placed(64, "    █  ▀  █") +
         placed(64, "   █   █▄█") +
         placed(64, "  █ █ █ █") +
         placed(64, " █ █   █ █") +
         placed(64, " ▒▒▒▒▒ ▒▒▒▒▒") +
         "\n\n"},
        // The widest rows end in column 80 without spilling onto the next row.
        {idle_adult_1, 6,
         "\n\n" +
         placed(64, "      ▄▀▀█▀▀▄▄") +
         placed(64, "      ▀▄      ▀█") +
         placed(64, "   █▀▀▀    █▀▀▀") +
         placed(64, "  █    █    █") +
         placed(64, "  █   █      █") +
         placed(64, "  █  █       █") +
         placed(64, "  █         █") +
         placed(64, "   █    ▄▄▄▀") +
         placed(64, "   █  █   █") +
         placed(64, "  █  █ █  █") +
         placed(64, " █  █   █  █") +
         placed(64, " ▒▒▒▒▒▒ ▒▒▒▒▒▒")},
    };
    for (const Case& c : cases) {
        HeadlessConsole console;
        prepare(console);
        SceneState scenes;
        c.walk(Stage{console, profiles::standard}, scenes);
        EXPECT_EQ(picture(console.screen(), c.first_row, 19), c.rows);
        // The picture compares glyphs and says nothing of colours, so the cells are gone through
        // one by one.
        for (int row = c.first_row; row <= 19; ++row)
            for (int column = 1; column <= 80; ++column) {
                const Cell& cell = console.screen().cell(column, row);
                // The text colour of a blank cell cannot be seen and may be anything, so it is
                // skipped; the background is checked in blank cells as well.
                if (!looks_blank(cell)) {
                    EXPECT_EQ(cell.foreground, 6) << column << "," << row;
                }
                EXPECT_EQ(cell.background, 1) << column << "," << row;
            }
    }
}

// A walk redraws only its own cloud and sun: the rest of the sky, and the baby's rows above its wipe,
// keep what the last scene left.
TEST(IdleWalks, TheBabyWalkLeavesWhatLiesAboveItsArea) {
    HeadlessConsole console;
    prepare(console);
    // Both texts lie outside what the walk draws: one in the sky right of the sun, the other on
    // row 10, above the highest frame on row 14.
    console.goto_xy(70, 1);
    console.write_text("cloud");
    console.goto_xy(20, 10);
    console.write_text("left over");
    SceneState scenes;
    idle_baby_2(Stage{console, profiles::standard}, scenes);
    // Columns count from 1 and string positions from 0, so column 70 is position 69, and column 20
    // in the next check is 19.
    EXPECT_EQ(console.row(1).substr(69, 5), "cloud");
    EXPECT_EQ(console.row(10).substr(19, 9), "left over");
    EXPECT_EQ(picture(console.screen(), 14, 14), "\n");  // the hop's frame A is wiped with the rest
}

}  // namespace
