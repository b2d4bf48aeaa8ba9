// The special walks and their droppings scenes: the piles each band leaves, the youth's sigh, the baby's
// first scene frame over its last walking frame, keys, and the pauses in both tempo profiles.
#include <gtest/gtest.h>

#include "scenes/idle_special_scenes.h"
#include "tests/scene_test_support.h"

namespace {

// Strings rather than chars, because these glyphs take more than one byte in UTF-8.
const std::string block = "█";
const std::string shade = "▓";

// Columns count from 1, so column 35 gives 34 blanks. Blanks at the start of the text come on top:
// " ▓█" placed at 35 shows its first glyph in column 36.
std::string placed(int column, const std::string& text) { return blanks(column - 1) + text + "\n"; }

void prepare(HeadlessConsole& console) {
    console.text_background(1);
    console.clear_screen();
}

// The times are split at the moment the walking stops, so a wrong pause can be traced to the walk
// or to the scene after it.
struct SpecialCase {
    const char* name;
    void (*scene)(const Stage&, SceneState&);
    std::int64_t iteration_ms;  // one walking iteration, standard
    // The walk is a whole number of iterations: the baby's 3600 ms are 9 of 400 ms, the child's
    // 1800 ms are 6 of 300 ms, and the youth and the adult take 4 each. A changed pause in the
    // walk therefore changes both numbers.
    std::int64_t walk_ms, scene_ms, slow_walk_ms, slow_scene_ms;
    int pile_first, pile_last;  // on row 20
    // The text colour left behind when a key cuts the walk short. The youth's differs from the
    // other three.
    int colour_after_key;
    int first_frame_row;  // the top row of the scene's first frame, shown as the walking ends
    std::string first_frame_top;
};

const SpecialCase specials[] = {
    {"idle_baby_special", idle_baby_special, 400, 3600, 7900, 15300, 22500, 35, 44, 2, 15,
     blanks(34) + " ▓█▀▀▀▀▀▀█▓▓"},  // over the last waddle
    {"idle_child_special", idle_child_special, 300, 1800, 5600, 7200, 14500, 36, 49, 2, 13,
     blanks(35) + " ░█▀▀▀▀▀▀▀▀█░"},
    {"idle_youth_special", idle_youth_special, 400, 1600, 3500, 4800, 9800, 35, 43, 6, 12,
     blanks(31) + "     ▄▀▀▀▄"},
    {"idle_adult_special", idle_adult_special, 800, 3200, 4100, 8800, 10500, 33, 47, 2, 9,
     blanks(29) + "      ▄▀▀▀▄"},
};

// The three parts add up to the 80 columns of the row: for a pile from 35 to 44 they are 34, 10
// and 36. It needs 1 <= first <= last <= 80.
std::string ground_with_pile(int first, int last) {
    return times(first - 1, block) + times(last - first + 1, shade) + times(80 - last, block) + "\n";
}

TEST(SpecialScenes, EachBandWalksToTheMiddleAndLeavesItsPileOnTheYellowGround) {
    for (const SpecialCase& c : specials) {
        SCOPED_TRACE(c.name);
        for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
            bool slow = tempo == &profiles::slow;
            std::int64_t walk_ms = slow ? c.slow_walk_ms : c.walk_ms;
            WatchingConsole console;
            prepare(console);
            SceneState scenes;
            TextScreen scene_start;
            bool started = false;
            // The lambda holds references to the locals above it, which outlive the scene call. It
            // keeps the screen of the first present at exactly walk_ms.
            console.on_present = [&](const WatchingConsole& watched) {
                // The copy has to come before the flag is set in the next statement; the flag then
                // keeps later presents at the same clock time from replacing it. Without a present
                // at that time the copy stays empty and the row comparison below fails.
                if (!started && watched.now_ms() == walk_ms) scene_start = watched.screen();
                started = started || watched.now_ms() == walk_ms;
            };
            c.scene(Stage{console, *tempo}, scenes);

            const TextScreen& s = console.screen();
            EXPECT_EQ(picture(scene_start, c.first_frame_row, c.first_frame_row), c.first_frame_top + "\n")
                << tempo->name;
            // The walk's share is taken off, which leaves the scene's own time. A walk of the
            // wrong length shows up here too.
            EXPECT_EQ(console.now_ms() - walk_ms, slow ? c.slow_scene_ms : c.scene_ms) << tempo->name;
            EXPECT_EQ(picture(s, 20, 20), ground_with_pile(c.pile_first, c.pile_last));
            // Glyphs and colours are checked separately: the pile is colour 6 in the middle of
            // yellow, e, and both parts must meet at the same columns as in the row of glyphs
            // above.
            EXPECT_EQ(colours(s, 20), times(c.pile_first - 1, "e") + times(c.pile_last - c.pile_first + 1, "6") +
                                          times(80 - c.pile_last, "e"));
            EXPECT_EQ(s.cursor_column(), 1);
            EXPECT_EQ(s.cursor_row(), 21);
            EXPECT_EQ(s.colours().foreground, 6);
            // Both counters are back at zero, so the next walk starts from its beginning.
            EXPECT_EQ(scenes.walk_column, 0);
            EXPECT_EQ(scenes.walk_steps, 0);
            EXPECT_EQ(colours(s, 1, 38, 48), times(11, "f"));  // the cloudy sky, with no sun
            // The ordinary walks show their yellow sun in these same seven cells, so white here
            // means that the cloud covers its place.
            EXPECT_EQ(colours(s, 3, 45, 51), times(7, "f"));
        }
    }
}

TEST(SpecialScenes, TheLastPicturesOfTheFourScenes) {
    // The text has one line for each row from first_row to 20: the baby's picture from row 14 has
    // seven. The first of them is empty, which proves that nothing is left above the figure.
    struct Case {
        void (*scene)(const Stage&, SceneState&);
        int first_row;
        std::string rows;  // to row 20
    };
    const Case cases[] = {
        {idle_baby_special, 14,
         "\n" +
         placed(35, " ▓█▀▀▀▀▀▀█▓") +
         placed(35, " ▓█ ░█░█ █▓") +
         placed(35, " ▓█      █▓") +
         placed(35, " ▀█  ◄▬► █▀") +
         placed(35, "  ▒▒▒▒▒▒▒▒") +
         ground_with_pile(35, 44)},
        {idle_child_special, 12,
         "\n" +
         placed(36, " ░█▀▀▀▀▀▀▀▀█░") +
         placed(36, " ░█  ░█░█  █░") +
         placed(36, " ░█        █░") +
         placed(36, "▀▀█  ◄▼▼►  █▀▀") +
         placed(36, "  █        █") +
         placed(36, "  ██████████") +
         placed(36, " ▒▒▒▒▒▓▓▓▒▒▒▒▒") +
         ground_with_pile(36, 49)},
        // The standing youth's head row ends at column 44; the tail of the sigh stays beside it.
        {idle_youth_special, 11,
         "\n" +
         placed(32, "     ▄▀▀▀▄   hhh..") +
         placed(32, "    ▀▄   ▄▀") +
         placed(32, "   █  ▀▀▀  █") +
         placed(32, "  ▀ █     █ ▀") +
         placed(32, "   █  ▄▄▄  █") +
         placed(32, "  █  █   █  █") +
         placed(32, "  █ █     █ █") +
         placed(32, " ▒▒▒▒    ▒▒▒▒") +
         ground_with_pile(35, 43)},
        {idle_adult_special, 8,
         "\n" +
         placed(30, "      ▄▀▀▀▄") +
         placed(30, "      █   █") +
         placed(30, "     ▀▄   ▄▀") +
         placed(30, "   ██  ▀▀▀  ██") +
         placed(30, "  █ █       █ █") +
         placed(30, "  ▀ █       █ ▀") +
         placed(30, "   █   ▄▄▄   █") +
         placed(30, "  █   █   █   █") +
         placed(30, "  █  █     █  █") +
         placed(30, "  █ █       █ █") +
         placed(30, " ▒▒▒▒       ▒▒▒▒") +
         ground_with_pile(33, 47)},
    };
    for (const Case& c : cases) {
        HeadlessConsole console;
        prepare(console);
        SceneState scenes;
        c.scene(Stage{console, profiles::standard}, scenes);
        EXPECT_EQ(picture(console.screen(), c.first_row, 20), c.rows);
    }
    HeadlessConsole console;
    prepare(console);
    SceneState scenes;
    idle_youth_special(Stage{console, profiles::standard}, scenes);
    // The picture holds glyphs without colours, so the youth's scene is run again for them. The
    // sigh's tail "hhh.." fills columns 45 to 49.
    EXPECT_EQ(colours(console.screen(), 12, 45, 49), "66666");
}

TEST(SpecialScenes, TheBabysSceneOpensOverItsLastStepAndItsLowPileRowIsWipedAway) {
    struct Moment {
        std::int64_t ms;
        int first_row;
        std::string rows;
    };
    // The baby's front frame at 35 ends in column 45, so the second ▓ at the end of its rows, in
    // column 46, is the waddle's right edge. The pile grows to the left: it begins at column 38 at
    // 7300 ms, at 36 at 8000 ms, and at 35 when the scene is over.
    const Moment moments[] = {
        // The front frame at column 35 over the last waddle at 36, without a wipe.
        {3700, 15,
         placed(35, " ▓█▀▀▀▀▀▀█▓▓") +
         placed(35, " ▓█ ░█░█ █▓▓") +
         placed(35, " ▓█      █▓▓") +
         placed(35, " ▀█  ◄▀► █▀▀▀") +
         placed(35, "  ▒▒▒▒▒▒▒▒▒") +
         times(80, block) + "\n"},
        // Step 7's pile row lies on the feet row ...
        {7300, 19, placed(37, times(9, shade)) + ground_with_pile(38, 44)},
        // ... and step 8's wipe takes it away again.
        {8000, 19, placed(37, times(8, "▒")) + ground_with_pile(36, 44)},
    };
    // Each moment needs a run of its own, with the time to keep set before the scene starts the
    // clock.
    for (const Moment& m : moments) {
        WatchingConsole console;
        prepare(console);
        TextScreen seen;
        console.keep_screen_at(m.ms, seen);
        SceneState scenes;
        idle_baby_special(Stage{console, profiles::standard}, scenes);
        EXPECT_EQ(picture(seen, m.first_row, 20), m.rows) << m.ms;
    }
}

TEST(SpecialScenes, AKeyEndsTheWalkBeforeTheStopButNotTheScene) {
    for (const SpecialCase& c : specials) {
        SCOPED_TRACE(c.name);
        {
            HeadlessConsole console;
            prepare(console);
            SceneState scenes;
            // Pressed in the first millisecond, the key still lets the running iteration finish,
            // so the clock stops at one iteration and not at 1.
            console.press_at(1, "k");
            c.scene(Stage{console, profiles::standard}, scenes);
            EXPECT_EQ(console.now_ms(), c.iteration_ms);
            EXPECT_EQ(picture(console.screen(), 20, 20), times(80, block) + "\n");  // no pile
            // One row higher than after a full scene, which leaves the cursor on row 21.
            EXPECT_EQ(console.screen().cursor_row(), 20);
            EXPECT_EQ(console.screen().colours().foreground, c.colour_after_key);
            // The walk notices the key without reading it, so the caller still finds it.
            EXPECT_EQ(console.keys_waiting(), 1u);
            EXPECT_EQ(scenes.walk_column, 0);
            EXPECT_EQ(scenes.walk_steps, 0);
        }
        {
            // Waiting when the stopping iteration ends: the stop is looked at first.
            HeadlessConsole console;
            prepare(console);
            SceneState scenes;
            // The last millisecond of the walk: 3599 of the baby's 3600. If the key were looked at
            // before the stop, the scene would be left out and the clock would show 3600 instead
            // of 3600 + 7900 = 11500.
            console.press_at(c.walk_ms - 1, "k");
            c.scene(Stage{console, profiles::standard}, scenes);
            EXPECT_EQ(console.now_ms(), c.walk_ms + c.scene_ms);
            EXPECT_EQ(picture(console.screen(), 20, 20), ground_with_pile(c.pile_first, c.pile_last));
            EXPECT_EQ(console.keys_waiting(), 1u);
        }
    }
}

}  // namespace
