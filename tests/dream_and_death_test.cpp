// The dream (its passes, its words, how the 40-column screen draws it) and the death screen (the death
// recorded first, the cross, Enter twice, the red screen, exit code 0).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "actions/dream_and_death.h"
#include "tests/scene_test_support.h"
#include "temp_directory.h"

namespace {

const std::string word = "DREAM";

// Rows 1-25, each a list of (column, text) pieces.
std::string rows_of(std::initializer_list<std::pair<int, std::vector<std::pair<int, std::string>>>> rows) {
    std::vector<std::string> out(25);
    for (const auto& [row, pieces] : rows) {
        std::string& line = out[static_cast<std::size_t>(row - 1)];
        for (const auto& [column, text] : pieces) line += blanks(column - 1 - static_cast<int>(line.size())) + text;
    }
    std::string all;
    for (const std::string& line : out) all += line + "\n";
    return all;
}

// In 80 columns every word lands where its move puts it, but word 21, whose move names row 27, is written
// where word 20's line end left the cursor.
const std::string dream_80 = rows_of({
    {1, {{7, word}, {35, word}, {63, word}}},
    {2, {{28, word}}},
    {3, {{72, word}}},
    {5, {{18, word}}},
    {6, {{9, word}, {32, word}}},
    {7, {{36, word}}},
    {10, {{18, word}, {61, word}}},  // word 12 half over word 4
    {13, {{19, word}}},
    {14, {{49, word}}},
    {16, {{20, word}}},
    {18, {{28, word}, {37, word}}},
    {19, {{11, word}}},
    {20, {{7, word}}},
    {21, {{23, word}}},
    {22, {{24, word}}},
});

// In 40 columns words 2, 10 and 11 wrap, the moves of words 16-18 are ignored like that of word 21, and
// the line end after word 18 on the last row scrolls everything drawn so far up by one row. Word 5 then
// overwrites word 2's tail, one row down before the scroll.
const std::string dream_40 = rows_of({
    {1, {{28, word}}},
    {4, {{18, word}}},
    {5, {{32, word}}},
    {6, {{9, word}, {36, word}}},  // word 19 after the scroll beside word 11
    {9, {{18, word}}},
    {12, {{19, word}}},
    {15, {{20, word}}},
    {17, {{28, word}, {37, "DREA"}}},
    {18, {{1, "M"}}},
    {19, {{11, word}}},
    {20, {{7, word}, {23, word}}},
    {21, {{24, word}}},
    {22, {{6, word}}},
    {23, {{7, word}}},
    {24, {{7, word}}},
});

TEST(Dream, PlaysAllItsPassesWhateverTheKeysAndLeavesTheLastPassOnScreen) {
    struct Case {
        const TempoProfile& tempo;
        std::int64_t pass_ms;
        int passes;
    };
    for (const Case& c : {Case{profiles::standard, 3600, 60}, Case{profiles::slow, 13400, 80}}) {
        SCOPED_TRACE(c.tempo.name);
        WatchingConsole console;
        console.press_at(1000, "z");
        TextScreen before_second_pass, second_pass;
        console.on_present = [&](const WatchingConsole& watched) {
            if (watched.now_ms() < c.pass_ms) before_second_pass = watched.screen();
            if (watched.now_ms() == c.pass_ms) second_pass = watched.screen();
        };
        dream(Stage{console, c.tempo});

        EXPECT_EQ(console.now_ms(), c.passes * c.pass_ms);
        EXPECT_EQ(console.keys_waiting(), 1u);
        EXPECT_TRUE(console.tones().empty());
        EXPECT_EQ(picture(console.screen(), 1, 25), dream_80);
        // The first pass is shown up to word 20; the second begins on a cleared screen.
        EXPECT_EQ(picture(before_second_pass, 19, 19), blanks(10) + word + "\n");
        EXPECT_EQ(picture(before_second_pass, 20, 20), "\n");
        EXPECT_EQ(picture(second_pass, 1, 25), std::string(25, '\n'));
    }
}

TEST(Dream, WordsHaveTheirColoursOnBlackAndWordTwentyOneIsDarkGreyOnRowTwenty) {
    HeadlessConsole console;
    dream(Stage{console, profiles::standard});
    struct Case {
        int column, row, colour;
    };
    for (Case c : {Case{7, 1, 13}, Case{63, 1, 4}, Case{18, 5, 7}, Case{18, 10, 10}, Case{61, 10, 4},
                   Case{72, 3, 5}, Case{11, 19, 15}, Case{7, 20, 8}}) {
        for (int column = c.column; column < c.column + 5; ++column) {
            EXPECT_EQ(console.cell(column, c.row).foreground, c.colour) << column << "," << c.row;
            EXPECT_EQ(console.cell(column, c.row).background, 0);
        }
    }
    EXPECT_EQ(console.screen().cursor_row(), 21);
}

TEST(Dream, OnTheFortyColumnScreenWrapsIgnoresMovesAndScrollsOncePerPass) {
    HeadlessConsole console;
    console.text_mode(1);
    console.text_background(4);
    console.clear_screen();
    dream(Stage{console, profiles::standard});
    EXPECT_EQ(console.screen().mode(), 1);
    EXPECT_EQ(picture(console.screen(), 1, 25), dream_40);
    EXPECT_EQ(console.cell(1, 18).foreground, 1);   // the wrapped end of word 10
    EXPECT_EQ(console.cell(7, 24).foreground, 3);   // word 18
    EXPECT_EQ(console.cell(40, 25).background, 0);  // the row the scroll brought in
    EXPECT_EQ(console.now_ms(), 60 * 3600);
}

// ---- The death screen ---------------------------------------------------------------------------------

std::string first_line_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Each test runs in a directory of its own, holding a Live.dat that says the pet lives.
class DeathScreen : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream("Live.dat", std::ios::binary) << "Live\r\n"; }

    TemporaryDirectory here;

    // Runs the death screen to its end; returns the exit code.
    int die() {
        try {
            death_screen(stage);
        } catch (const ProgramExit& exit) {
            return exit.code;
        }
        ADD_FAILURE() << "death_screen returned";
        return -1;
    }

    WatchingConsole console;
    Stage stage{console, profiles::standard};
};

const std::string upright = blanks(31) + times(8, "█") + "▓\n";
const std::string arms = blanks(20) + times(30, "█") + "▓\n";
const std::string cross = upright + upright + upright + upright + arms + arms + arms + upright + upright +
                          upright + upright + upright + upright + upright + upright + upright + upright +
                          upright + "\n" + std::string(6, '\n');

TEST_F(DeathScreen, RecordsTheDeathBeforeTheCrossAppears) {
    std::string when_the_cross_appeared;
    console.on_operation = [&](const WatchingConsole& watched) {
        if (when_the_cross_appeared.empty() && watched.cell(32, 1).glyph == 219)
            when_the_cross_appeared = first_line_of("Live.dat");
    };
    // Nobody presses Enter: the player switches the machine off at the cross.
    EXPECT_THROW(death_screen(stage), OutOfInput);
    EXPECT_EQ(when_the_cross_appeared, "Ded");
    EXPECT_EQ(first_line_of("Live.dat"), "Ded");
}

TEST_F(DeathScreen, DrawsTheCrossOnTheCallersBlueWaitsForEnterTwiceAndEndsRed) {
    console.text_background(1);
    console.clear_screen();
    console.press("\r\r");
    TextScreen at_cross;
    bool seen = false;
    console.on_present = [&](const WatchingConsole& watched) {
        if (!seen) at_cross = watched.screen();
        seen = true;
    };
    EXPECT_EQ(die(), 0);

    EXPECT_EQ(picture(at_cross, 1, 25), cross);
    EXPECT_EQ(at_cross.cursor_row(), 19);
    EXPECT_EQ(at_cross.cursor_column(), 1);
    // Each row paints red up to its last character; the rest keeps the blue it was cleared with.
    EXPECT_EQ(at_cross.cell(40, 1).background, 4);
    EXPECT_EQ(at_cross.cell(41, 1).background, 1);
    EXPECT_EQ(at_cross.cell(51, 5).background, 4);
    EXPECT_EQ(at_cross.cell(52, 5).background, 1);
    EXPECT_EQ(at_cross.cell(1, 19).background, 1);
    EXPECT_EQ(at_cross.cell(32, 1).foreground, 0);

    const TextScreen& end = console.screen();
    EXPECT_EQ(picture(end, 1, 25), std::string(25, '\n'));
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) ASSERT_EQ(end.cell(column, row).background, 4);
    EXPECT_EQ(end.cursor_column(), 1);
    EXPECT_EQ(end.cursor_row(), 1);
    EXPECT_EQ(console.keys_waiting(), 0u);
}

TEST_F(DeathScreen, FromTheFortyColumnMenuTheCrossIsDrawnWholeInEightyColumns) {
    console.text_mode(1);
    console.text_background(4);
    console.text_color(1);
    console.clear_screen();
    TextScreen at_cross;
    console.on_present = [&](const WatchingConsole& watched) { at_cross = watched.screen(); };
    EXPECT_THROW(death_screen(stage), OutOfInput);

    EXPECT_EQ(at_cross.mode(), 3);
    EXPECT_EQ(picture(at_cross, 1, 25), cross);
    EXPECT_EQ(at_cross.cell(80, 25).background, 4);  // cleared in the menu's red
    EXPECT_EQ(first_line_of("Live.dat"), "Ded");
}

TEST_F(DeathScreen, KeysAlreadyWaitingAreTypedIntoTheFirstLine) {
    console.press("ab\r");
    EXPECT_THROW(death_screen(stage), OutOfInput);  // the second Enter never comes
    EXPECT_EQ(picture(console.screen(), 19, 19), "ab\n");
    EXPECT_EQ(console.cell(1, 19).foreground, 0);
    EXPECT_EQ(console.cell(1, 19).background, 4);
    EXPECT_EQ(console.screen().cursor_row(), 21);  // Enter, then the line end between the two reads
}

}  // namespace
