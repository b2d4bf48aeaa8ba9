// The six meals: their length and bite tones in both tempos, the screen they leave, and the pictures on
// the way where a misplaced row would show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/food_animations.h"
#include "console/headless_console.h"
#include "screen_text.h"

namespace {

// Keeps a copy of the screen at the start of every pause (a tone is a pause too), with its length.
class FilmingConsole : public HeadlessConsole {
public:
    // The screen is held by value, so a shot keeps its picture while the meal goes on drawing.
    struct Shot {
        int ms;
        TextScreen screen;
    };
    // Shots stand in the order of the pauses, and at_pause counts on that when it skips. The
    // reference it returns points into this vector, so look at it after the meal has ended, as
    // another pause may move the elements.
    std::vector<Shot> shots;

    // The screen at the first pause of exactly `ms` milliseconds after `skip` others of that length.
    const TextScreen& at_pause(int ms, int skip = 0) const {
        // The length is tested first, so skip counts down on shots of the wanted length alone.
        // With skip 1 the first match lowers it to 0 and the second match is returned.
        for (const Shot& shot : shots)
            if (shot.ms == ms && skip-- == 0) return shot.screen;
        // A pause whose length has changed ends the test here instead of handing back some other
        // picture.
        throw std::out_of_range("no such pause");
    }

protected:
    void wait(int ms) override {
        // The copy is taken before the base class waits, so it shows what stood on the screen
        // during the pause, not what was drawn after it.
        shots.push_back({ms, screen()});
        HeadlessConsole::wait(ms);
    }
};

// The screen of the menu, in which feed calls a meal.
void enter_menu_screen(Console& console) {
    // The clear comes after the colours because it fills the screen with the background set at
    // that moment. The meals thus start on background 4, and one that should end on another has to
    // change it itself.
    console.text_mode(1);
    console.text_background(4);
    console.text_color(1);
    console.clear_screen();
}

using Meal = void (*)(const Stage&);

// One row of expectations per meal. The tones take up time on the clock, so they are part of the
// totals: the water's 10820 ms hold 4 bites of 80 ms, 320 ms in all, and 10500 ms without a tone.
struct MealCase {
    const char* name;
    Meal meal;
    int standard_ms, slow_ms;
    int bite_hz, bites, bite_standard_ms, bite_slow_ms;
    // What the meal leaves behind, not what it starts with: the runs begin in mode 1, so a 3 here
    // means that the meal switched the mode.
    int mode, background;
};

const std::vector<MealCase> meals{
    {"water", food_water, 10820, 18400, 180, 4, 80, 100, 1, 2},
    {"juice", food_juice, 4420, 18400, 180, 4, 80, 100, 1, 2},
    {"grill meat", food_grill_meat, 2620, 10900, 120, 4, 80, 100, 1, 4},
    {"fish", food_fish, 1600, 10300, 120, 3, 100, 100, 3, 1},
    {"hamburger", food_hamburger, 2990, 13400, 120, 4, 80, 100, 1, 3},
    {"ice cream", food_ice_cream, 2420, 11400, 150, 4, 80, 100, 3, 1},
};

// Six meals in two tempos make twelve runs, each on a fresh console so that clock and tone list
// start empty.
TEST(FoodAnimations, EachMealLastsItsTimeBitesItsTonesAndLeavesAClearedScreen) {
    for (const MealCase& c : meals) {
        for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
            // The profile is recognised by its address, so the loop has to hand out the profile
            // objects themselves and not copies.
            bool slow = tempo == &profiles::slow;
            HeadlessConsole console;
            enter_menu_screen(console);
            c.meal(Stage{console, *tempo});
            std::string what = std::string(c.name) + " " + std::string(tempo->name);

            EXPECT_EQ(console.now_ms(), slow ? c.slow_ms : c.standard_ms) << what;
            // The number is asserted before the loop because the loop would pass without checking
            // anything if there were no tones.
            ASSERT_EQ(console.tones().size(), static_cast<std::size_t>(c.bites)) << what;
            for (const ToneRecord& tone : console.tones()) {
                EXPECT_EQ(tone.hz, c.bite_hz) << what;
                EXPECT_EQ(tone.length_ms, slow ? c.bite_slow_ms : c.bite_standard_ms) << what;
            }
            const TextScreen& screen = console.screen();
            EXPECT_EQ(screen.mode(), c.mode) << what;
            EXPECT_EQ(screen.colours().background, c.background) << what;
            for (int row = 1; row <= 25; ++row)
                for (int column = 1; column <= screen.columns(); ++column) {
                    // An assertion stops at the first wrong cell; an expectation would report a
                    // leftover picture cell by cell. It also ends the whole test, so later meals
                    // are not tried.
                    ASSERT_EQ(screen.cell(column, row).glyph, ' ') << what << " at " << column << ',' << row;
                    ASSERT_EQ(screen.cell(column, row).background, c.background) << what;
                }
        }
    }
}

TEST(FoodAnimations, AKeyPressedDuringAMealIsStillWaitingAfterwards) {
    for (const MealCase& c : meals) {
        HeadlessConsole console;
        // At 50 ms all six meals are still running, the shortest taking 1600 ms in this tempo.
        console.press_at(50, "7");
        c.meal(Stage{console, profiles::standard});
        EXPECT_EQ(console.keys_waiting(), 1u) << c.name;
        EXPECT_EQ(console.read_key(), '7') << c.name;
    }
}

// Rows 1 to 12: a blank row, ten rows of wall in columns 3 and 18, and the bottom on row 12.
const std::string empty_glass =
    "\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  █              █\n"
    "  ████████████████\n";

// Each cell as the hex digit of its text colour, or a blank where it shows a blank: the glass and its
// drink are all blocks, told apart only by their colours.
std::string colours(const TextScreen& screen, int from, int to, int columns) {
    std::string out;
    for (int r = from; r <= to; ++r) {
        std::string row;
        for (int c = 1; c <= columns; ++c) {
            const Cell& cell = screen.cell(c, r);
            // The colour is the index into the sixteen digits, so it must lie between 0 and 15;
            // white, 15, gives F. A block painted in the background colour still gives its digit,
            // although the eye sees nothing there.
            row += cell.glyph == ' ' ? ' ' : "0123456789ABCDEF"[cell.foreground];
        }
        // Cuts the blanks at the end of the row. In a row of blanks the search returns npos, and
        // adding 1 wraps it to 0, so the row becomes empty.
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

TEST(FoodAnimations, TheWaterGlassStandsEmptySevenSecondsAndIsDrunkFromTheTopDown) {
    FilmingConsole console;
    enter_menu_screen(console);
    food_water(Stage{console, profiles::standard});

    const TextScreen& empty = console.at_pause(7000);
    EXPECT_EQ(screen_rows(empty, 1, 13), empty_glass + "\n");
    // The wall is white on the meal's own green, which proves that the menu's background 4 is
    // gone.
    EXPECT_EQ(empty.cell(3, 2).foreground, 15);
    EXPECT_EQ(empty.cell(3, 2).background, 2);

    // After the second gulp rows 3 to 6 are painted over in the background's green; row 2 never held water.
    const TextScreen& half = console.at_pause(500, 1);
    // The water fills the nine rows 3 to 11 in colour 1. Two gulps have taken four of them, which
    // leaves rows 7 to 11 for the other two.
    EXPECT_EQ(colours(half, 1, 13, 20),
              "\n"
              "  F              F\n"
              "  F22222222222222F\n"
              "  F22222222222222F\n"
              "  F22222222222222F\n"
              "  F22222222222222F\n"
              "  F11111111111111F\n"
              "  F11111111111111F\n"
              "  F11111111111111F\n"
              "  F11111111111111F\n"
              "  F11111111111111F\n"
              "  FFFFFFFFFFFFFFFF\n"
              "\n");
    // After the last gulp the empty walls stand through the last pause.
    std::string drunk;
    // Nine rows, 3 to 11, with 14 cells of background colour between the walls.
    for (int row = 3; row <= 11; ++row) drunk += "  F22222222222222F\n";
    EXPECT_EQ(colours(console.at_pause(800), 3, 11, 20), drunk);
}

TEST(FoodAnimations, TheJuiceGlassHasARimAndAFootAndFillsRed) {
    FilmingConsole console;
    enter_menu_screen(console);
    food_juice(Stage{console, profiles::standard});
    const TextScreen& full = console.at_pause(1000);
    // The glyphs prove the outline: the rim on row 2 reaches one column beyond the walls on both
    // sides. Walls and juice look alike here, so the colours are compared separately.
    EXPECT_EQ(screen_rows(full, 1, 13),
              "\n"
              " ██              ██\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ████████████████\n"
              "  ▀██████████████▀\n"
              "\n");
    EXPECT_EQ(colours(full, 2, 4, 20), " FF              FF\n  F44444444444444F\n  F44444444444444F\n");
}

TEST(FoodAnimations, TheFishIsBittenToItsBonesAndPausesBeforeEachBite) {
    FilmingConsole console;
    food_fish(Stage{console, profiles::standard});
    EXPECT_EQ(console.tones()[0].start_ms, 200);
    // The first bite starts after 200 ms, sounds for 100 ms and is followed by 700 ms of pause, so
    // the second starts at 1000 ms.
    EXPECT_EQ(console.tones()[1].start_ms, 200 + 100 + 700);
    const TextScreen& bones = console.at_pause(300);
    EXPECT_EQ(screen_rows(bones, 1, 9),
              "                                        █████\n"
              "                              █▄▄▄      █████\n"
              "                       │  │  ████████▄ █████\n"
              "                       │  │ ███████████████\n"
              "                      ▀▀▀▀▀███████████▀█████\n"
              "                         ▀│████████▀   ██████\n"
              "                           ███▀▀        ██████\n"
              "                         ▀▀▀             ▀▀▀▀▀▀\n"
              "\n");
    // Column 24 of row 3 holds the first upright bone, grey on the blue background that the meal
    // also leaves at its end.
    EXPECT_EQ(bones.cell(24, 3).foreground, 7);
    EXPECT_EQ(bones.cell(24, 3).background, 1);
}

TEST(FoodAnimations, TheMeatsTopRowIsDrawnInTheBackgroundAndTheLastBiteLeavesAFewBones) {
    FilmingConsole console;
    enter_menu_screen(console);
    food_grill_meat(Stage{console, profiles::standard});
    // In the standard tempo this meal's bites sound for 80 ms, so a pause of 100 ms cannot be a
    // tone.
    const TextScreen& whole = console.at_pause(100);
    // Row 1 has 23 blocks in colour 4, the same as the background, so they are invisible; a
    // comparison of glyphs could not tell them from row 2, where the meat's colour 6 begins.
    EXPECT_EQ(colours(whole, 1, 2, 30), " " + std::string(23, '4') + "\n " + std::string(23, '6') + "\n");
    EXPECT_EQ(screen_rows(console.at_pause(700, 1), 5, 11),
              "\n"
              "                █████▓▓\n"
              "               ██████▓▓\n"
              "           █▓████████▓▓\n"
              "    █ █   ▓█▓█▓▓█▓█▓█▓▓\n"
              " ██████████████████████\n"
              "\n");
}

TEST(FoodAnimations, TheIceCreamConeIsBittenOnRowTen) {
    FilmingConsole console;
    food_ice_cream(Stage{console, profiles::standard});
    // The second pause of 600 ms. Row 9 is already empty and row 10 keeps three crumbs, in columns
    // 8, 10 and 15, while the rows below are whole.
    const TextScreen& bitten = console.at_pause(600, 1);
    EXPECT_EQ(screen_rows(bitten, 9, 15),
              "\n"
              "       █ █    █\n"
              "      ████████\n"
              "       ██████\n"
              "        ████\n"
              "         ██\n"
              "\n");
    // Rows 3 to 6 are white and row 7 is yellow, so a row put one place too high or too low shows
    // as a wrong digit.
    EXPECT_EQ(colours(console.at_pause(100), 3, 7, 20),
              "  FFFFFFFFFFFFFFFF\n FFFFFFFFFFFFFFFFFF\n FFFFFFFFFFFFFFFFFF\n  FFFFFFFFFFFFFFFF\n   EEEEEEEEEEEEEE\n");
}

}  // namespace
