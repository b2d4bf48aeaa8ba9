// The meters screen: its layout, the clamp to 15, the bars, and the clock line rewritten in place.
#include <gtest/gtest.h>

#include <string>

#include "console/headless_console.h"
#include "core/meters_screen.h"
#include "screen_text.h"

namespace {

// The fixture puts the console in the state the menu leaves: mode 1, background 4, text colour 1
// and a clock at 9:05:07. The tests then queue their keys, call show_meters and read the screen,
// the virtual time and the leftover keys from the same console.
class MetersScreen : public ::testing::Test {
protected:
    MetersScreen() {
        // The menu's screen state.
        console.text_mode(1);
        console.text_background(4);
        console.text_color(1);
        console.set_time_of_day(9, 5, 7);
    }
    // The arguments follow the bars from top to bottom: Kuri on row 6, Nälkä on 8, Iloisuus on 10,
    // Puhtaus on 12.
    void set_meters(int discipline, int satiety, int happiness, int cleanliness) {
        game.pet.discipline = static_cast<std::int16_t>(discipline);
        game.pet.satiety = static_cast<std::int16_t>(satiety);
        game.pet.happiness = static_cast<std::int16_t>(happiness);
        game.pet.cleanliness = static_cast<std::int16_t>(cleanliness);
    }

    // Must stay above game, which is built on it: members are made in the order they are declared
    // and destroyed in reverse.
    HeadlessConsole console;
    Game game{console, profiles::standard};
};

TEST_F(MetersScreen, ShowsBarsAgeWeightAndTheClock) {
    // One value for each case of the bar: 17 is cut to 15, 15 fills it, 3 is the least that shows,
    // and 2 leaves it empty.
    set_meters(17, 15, 3, 2);
    game.pet.age = 0;
    game.pet.weight = 5;
    console.press("k");
    show_meters(game);
    EXPECT_EQ(screen_rows(console.screen(), 1, 25),
              "\n"
              "\n"
              "             TOKIN PUNTARI:\n"
              "\n"
              "\n"
              "     Kuri Puntari:▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓:\n"
              "\n"
              "    Nälkä Puntari:▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓:\n"
              "\n"
              " Iloisuus Puntari:▓▓▓            :\n"
              "\n"
              "  Puhtaus Puntari:               :\n"
              "\n"
              " _________________________________\n"
              " ---------------------------------\n"
              "\n"
              " IKÄ: 0 Vuotta\n"
              "\n"
              " PAINO 5 Kg\n"
              "\n"
              "\n"
              " ---------------------\n"
              " Kello on: 9 : 5: 7\n"
              "\n"
              "\n");
    EXPECT_EQ(console.screen().mode(), 1);
    EXPECT_EQ(console.cell(14, 3).foreground, 0);
    EXPECT_EQ(console.cell(2, 6).foreground, 3);
    EXPECT_EQ(console.cell(34, 6).foreground, 3);
    // The label takes 18 columns, so the bar runs from column 19 to 33 and its closing colon
    // stands in 34.
    EXPECT_EQ(console.cell(19, 6), (Cell{0xB2, 1, 4, false}));
    EXPECT_EQ(console.cell(33, 8), (Cell{0xB2, 1, 4, false}));
    EXPECT_EQ(console.cell(2, 17).foreground, 1);
    EXPECT_EQ(console.cell(2, 22), (Cell{'-', 4, 4, false}));  // red on red: not seen
    EXPECT_EQ(console.cell(2, 23).foreground, 1);
    // The key was queued before the call, so the first look finds it and no virtual time passes.
    EXPECT_EQ(console.now_ms(), 0);
    EXPECT_EQ(console.keys_waiting(), 0u);
}

TEST(MetersScreenBars, ClampAboveFifteenAndShowThreeToFifteenCells) {
    struct Case {
        int value;
        int kept;
        int cells;
    };
    // Only the upper end is clamped in the pet itself. Small and negative values are kept as they
    // are and merely draw no cells, down to the lowest 16-bit number.
    const Case cases[] = {{17, 15, 15}, {16, 15, 15}, {15, 15, 15}, {9, 9, 9}, {3, 3, 3},
                          {2, 2, 0},    {0, 0, 0},    {-4, -4, 0},  {-32768, -32768, 0}};
    for (const Case& c : cases) {
        HeadlessConsole fresh;
        fresh.text_mode(1);
        Game g{fresh, profiles::standard};
        g.pet.discipline = g.pet.satiety = g.pet.happiness = g.pet.cleanliness = static_cast<std::int16_t>(c.value);
        fresh.press(" ");
        show_meters(g);
        for (std::int16_t meter : {g.pet.discipline, g.pet.satiety, g.pet.happiness, g.pet.cleanliness})
            EXPECT_EQ(meter, c.kept) << c.value;
        // ▓ takes several bytes in UTF-8, so the bar is built by appending strings and not with
        // the fill constructor, which repeats a single char.
        std::string bar;
        for (int i = 0; i < c.cells; ++i) bar += "▓";
        // Unlike screen_rows, row() keeps trailing blanks: 18 for the label, 15 for the bar, the
        // colon and 6 blanks make 40 columns. A value of 9 gives 9 cells and 6 spaces.
        std::string expected = "  Puhtaus Puntari:" + bar + std::string(static_cast<std::size_t>(15 - c.cells), ' ') +
                               ":      ";
        EXPECT_EQ(fresh.row(12), expected) << c.value;
    }
}

TEST_F(MetersScreen, RewritesTheClockUntilTheLoopFindsTheKey) {
    console.press_at(1200, "ab");
    show_meters(game);
    EXPECT_EQ(console.now_ms(), 1500);  // the key waits for the next look
    EXPECT_EQ(console.row(23), " Kello on: 9 : 5: 8                     ");
    EXPECT_EQ(console.read_key(), 'b');  // one key taken, the next left waiting

    HeadlessConsole slow;
    slow.text_mode(1);
    Game slow_game{slow, profiles::slow};
    // 14:30:45 plus the 2000 ms this call lasts gives the 47 expected below, so the line was
    // written again just as the loop ended.
    slow.set_time_of_day(14, 30, 45);
    slow.press_at(1200, "a");
    show_meters(slow_game);
    EXPECT_EQ(slow.now_ms(), 2000);
    EXPECT_EQ(slow.row(23), " Kello on: 14 : 30:47                   ");
}

TEST_F(MetersScreen, AShorterClockLineLeavesTheTailOfTheLongerOne) {
    // The last argument is hundredths: 23:59:59.60 plus 500 ms passes midnight to 0:00:00.10. The
    // new line is two characters shorter, so the old seconds, 59, stay behind its final 0.
    console.set_time_of_day(23, 59, 59, 60);
    console.press_at(500, "x");
    show_meters(game);
    EXPECT_EQ(console.row(23), " Kello on: 0 : 0: 059                   ");
    EXPECT_EQ(console.row(22), " ---------------------                  ");
}

}  // namespace
