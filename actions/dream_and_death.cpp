// The pet's dream (the word DREAM scattered over a black screen, pass after pass) and the death screen
// (the death recorded, a black cross on red, Enter twice, a red screen, the end of the program).
#include "actions/dream_and_death.h"

#include "console/cp437.h"
#include "core/save_files.h"

namespace {

// A word is written at its position, or where the cursor stands when it has none (column 0). Positions off
// the 25-row screen, or off the 40-column one, are ignored by the console, and so is the word's move: the
// 40-column dream is the same steps drawn by the screen's own wrap and scroll rules.
struct DreamWord {
    int column;
    int row;
    int colour;
    std::string_view text;
    bool line_end = true;
};

constexpr DreamWord dream_words[21] = {
    {0, 0, 13, "      DREAM ", false},
    {0, 0, 4, "                                                  DREAM"},
    {4, 5, 7, "              DREAM"},
    {10, 10, 15, "      DREAM "},
    {22, 2, 6, "      DREAM "},
    {13, 13, 1, "      DREAM"},
    {17, 21, 8, "      DREAM "},
    {29, 1, 5, "      DREAM "},
    {27, 6, 11, "     DREAM "},
    {30, 18, 1, "       DREAM "},
    {22, 7, 12, "              DREAM "},
    {15, 10, 10, "   DREAM"},
    {20, 18, 14, "        DREAM "},
    {14, 16, 2, "      DREAM "},
    {18, 22, 9, "      DREAM "},
    {67, 3, 5, "     DREAM "},
    {55, 10, 4, "      DREAM "},
    {43, 14, 3, "      DREAM "},
    {3, 6, 10, "      DREAM "},
    {5, 19, 15, "      DREAM "},
    {17, 27, 8, "      DREAM "},  // off the screen: written where word 20 left the cursor
};

constexpr int black = 0;
constexpr int red = 4;

constexpr std::string_view cross_upright = "                               ████████▓"_cp;
constexpr std::string_view cross_arms = "                    ██████████████████████████████▓"_cp;

}  // namespace

void dream(const Stage& stage) {
    Console& console = stage.console;
    const SceneTempo& t = stage.tempo.scenes;
    std::int16_t passes = 0;
    console.text_background(black);
    do {
        ++passes;
        console.clear_screen();
        console.delay_ms(t.dream_pass_ms);
        for (std::size_t i = 0; i < std::size(dream_words); ++i) {
            const DreamWord& word = dream_words[i];
            if (word.column > 0) console.goto_xy(word.column, word.row);
            console.text_color(word.colour);
            console.write_text(word.text);
            if (word.line_end) console.write_line();
            if (t.dream_word_ms[i] > 0) console.delay_ms(t.dream_word_ms[i]);
        }
    } while (passes != t.dream_passes);
}

void death_screen(const Stage& stage) {
    Console& console = stage.console;
    // First of all, so that a pet switched off at the cross is not brought back at the next start.
    write_life_status(console, "Ded");

    // The cross is 51 columns wide: from the 40-column menu screen it would wrap and scroll its top away.
    // Keep the background the caller had, which the clear below paints.
    if (console.screen().mode() != 3) {
        int background = console.screen().colours().background;
        console.text_mode(3);
        console.text_background(background);
    }
    console.clear_screen();
    console.text_background(red);
    console.text_color(black);
    for (int row = 1; row <= 18; ++row) {
        console.write_text(row >= 5 && row <= 7 ? cross_arms : cross_upright);
        console.write_line();
    }
    console.read_line();
    console.write_line();
    console.read_line();
    console.clear_screen();
    console.exit_program(0);
}
