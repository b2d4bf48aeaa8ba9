#include "console/text_screen.h"

#include <cassert>

#include "console/cp437.h"

TextScreen::TextScreen(Colours startup)
    : startup_{static_cast<std::uint8_t>(startup.foreground & 15), static_cast<std::uint8_t>(startup.background & 7),
               false},
      colours_(startup_) {
    for (auto& row : cells_) row.fill(blank());
}

Cell TextScreen::blank() const { return Cell{' ', colours_.foreground, colours_.background, colours_.blink}; }

void TextScreen::text_mode(int mode) {
    columns_ = mode == 1 ? 40 : 80;
    colours_ = startup_;
    // Setting a mode clears the picture, as the video BIOS does; the game clears again itself.
    for (auto& row : cells_) row.fill(blank());
    cursor_column_ = 1;
    cursor_row_ = 1;
    ++version_;
}

void TextScreen::text_color(int colour) {
    colours_.blink = colour >= 128;
    colours_.foreground = static_cast<std::uint8_t>(colour & 15);
}

void TextScreen::text_background(int colour) { colours_.background = static_cast<std::uint8_t>(colour & 7); }

void TextScreen::clear_screen() {
    for (auto& row : cells_) row.fill(blank());
    cursor_column_ = 1;
    cursor_row_ = 1;
    ++version_;
}

void TextScreen::goto_xy(int column, int row) {
    if (column < 1 || column > columns_ || row < 1 || row > rows) return;
    cursor_column_ = column;
    cursor_row_ = row;
    ++version_;
}

int TextScreen::write_text(std::string_view bytes) {
    int bells = 0;
    for (char c : bytes) {
        auto byte = static_cast<std::uint8_t>(c);
        switch (byte) {
        case 7: ++bells; break;
        case 8:
            if (cursor_column_ > 1) --cursor_column_;
            break;
        case 10: line_feed(); break;
        case 13: cursor_column_ = 1; break;
        default: put_glyph(byte);
        }
    }
    ++version_;
    return bells;
}

void TextScreen::write_line() {
    cursor_column_ = 1;
    line_feed();
    ++version_;
}

void TextScreen::put_glyph(std::uint8_t glyph) {
    assert(cursor_column_ >= 1 && cursor_column_ <= columns_ && cursor_row_ >= 1 && cursor_row_ <= rows);
    Cell& c = cells_[static_cast<std::size_t>(cursor_row_ - 1)][static_cast<std::size_t>(cursor_column_ - 1)];
    c = blank();
    c.glyph = glyph;
    if (cursor_column_ < columns_) {
        ++cursor_column_;
    } else {
        cursor_column_ = 1;
        line_feed();
    }
}

void TextScreen::line_feed() {
    if (cursor_row_ < rows)
        ++cursor_row_;
    else
        scroll_up();
}

void TextScreen::scroll_up() {
    for (std::size_t r = 1; r < rows; ++r) cells_[r - 1] = cells_[r];
    cells_[rows - 1].fill(blank());
}

const Cell& TextScreen::cell(int column, int row) const {
    static const Cell outside{};
    if (column < 1 || column > columns_ || row < 1 || row > rows) return outside;
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string TextScreen::row_text(int row) const {
    std::string out;
    for (int column = 1; column <= columns_; ++column) cp437::append_utf8(out, cp437::unicode_of(cell(column, row).glyph));
    return out;
}
