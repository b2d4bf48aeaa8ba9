// The one model of the PC text screen: 25 rows of 40 or 80 cells, a cursor, the current colours, and the
// byte-writing rules with their wrap at the last column and scroll at the bottom row.
//
// It is pure: no I/O and no time. The terminal draws it, the tests look at it, and nothing else in the game
// implements wrap, scroll or clipping.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
    std::uint8_t glyph = ' ';
    std::uint8_t foreground = 7;  // 0-15
    std::uint8_t background = 0;  // 0-7
    bool blink = false;

    bool operator==(const Cell&) const = default;
};

struct Colours {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;

    bool operator==(const Colours&) const = default;
};

class TextScreen {
public:
    static constexpr int rows = 25;
    static constexpr int max_columns = 80;

    // `startup` is what the cell under the cursor showed when the program started; blink is dropped.
    explicit TextScreen(Colours startup = {});

    // Mode 1 is 40 x 25, mode 3 is 80 x 25. Any other value selects mode 3.
    void text_mode(int mode);
    void text_color(int colour);  // 0-15, or 128-143 for a blinking colour
    void text_background(int colour);
    void clear_screen();
    void goto_xy(int column, int row);
    // Writes screen bytes at the cursor. Bytes 7, 8, 10 and 13 are controls, every other byte a glyph.
    // Returns how many bells (byte 7) the text rang, for the speaker to sound.
    int write_text(std::string_view bytes);
    void write_line();

    int mode() const { return columns_ == 40 ? 1 : 3; }
    int columns() const { return columns_; }
    int cursor_column() const { return cursor_column_; }
    int cursor_row() const { return cursor_row_; }
    const Colours& colours() const { return colours_; }
    const Colours& startup_colours() const { return startup_; }

    // 1-based; outside the screen gives a default cell.
    const Cell& cell(int column, int row) const;
    // The cells of row 1-25, its `columns()` cells one after another: for a renderer's quick comparison.
    const Cell* row_cells(int row) const { return &cells_[static_cast<std::size_t>(row - 1) * max_columns]; }
    // The glyphs of a row as UTF-8, all of its columns.
    std::string row_text(int row) const;
    // Bumped by every change of a cell, the mode or the cursor: lets a renderer skip an unchanged screen.
    std::uint64_t version() const { return version_; }

private:
    void line_feed();
    void scroll_up();
    Cell blank() const;
    void fill_with_blanks();

    std::array<Cell, rows * max_columns> cells_{};  // row by row, 80 cells each whatever the mode
    int columns_ = 80;
    int cursor_column_ = 1;
    int cursor_row_ = 1;
    Colours startup_;
    Colours colours_;
    std::uint64_t version_ = 0;
    // Every cell is `uniform_blank_`: clearing again needs no filling. The sleep watch clears a black
    // screen over and over, and the headless console spends most of its time there otherwise.
    bool uniform_ = false;
    Cell uniform_blank_{};
};
