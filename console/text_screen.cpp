/*
 * Holds the text screen as an array of coloured cells and applies the byte-writing rules to it.
 * Colour calls only change the current colours, which later writes, clears and scrolls stamp into
 * cells. Writing goes through line_feed, which scrolls at the bottom row, and calls that may alter
 * the picture or the cursor raise the version. A flag for an all-blank screen must be kept true to
 * the cells, because clearing trusts it.
 */
#include "console/text_screen.h"

#include <algorithm>
#include <cassert>

#include "console/cp437.h"

TextScreen::TextScreen(Colours startup)
    : startup_{static_cast<std::uint8_t>(startup.foreground & 15), static_cast<std::uint8_t>(startup.background & 7),
               false},
      colours_(startup_) {
    fill_with_blanks();
}

Cell TextScreen::blank() const { return Cell{' ', colours_.foreground, colours_.background, colours_.blink}; }

void TextScreen::fill_with_blanks() {
    Cell b = blank();
    // The blank carries the current colours, so clearing after a background change still refills.
    if (uniform_ && uniform_blank_ == b) return;
    cells_.fill(b);
    uniform_ = true;
    uniform_blank_ = b;
}

void TextScreen::text_mode(int mode) {
    columns_ = mode == 1 ? 40 : 80;
    // Must come before the fill, which takes its blanks from the current colours.
    colours_ = startup_;
    // Setting a mode clears the picture, as the video BIOS does; the game clears again itself.
    fill_with_blanks();
    cursor_column_ = 1;
    cursor_row_ = 1;
    ++version_;
}

void TextScreen::text_color(int colour) {
    // 143 gives blinking 15; bits 4 to 6 are dropped, so 20 gives plain 4.
    colours_.blink = colour >= 128;
    colours_.foreground = static_cast<std::uint8_t>(colour & 15);
}

void TextScreen::text_background(int colour) { colours_.background = static_cast<std::uint8_t>(colour & 7); }

void TextScreen::clear_screen() {
    fill_with_blanks();
    cursor_column_ = 1;
    cursor_row_ = 1;
    ++version_;
}

void TextScreen::goto_xy(int column, int row) {
    // A position off the screen leaves the cursor where it was.
    if (column < 1 || column > columns_ || row < 1 || row > rows) return;
    cursor_column_ = column;
    cursor_row_ = row;
    ++version_;
}

namespace {
// 0x2580 has bits 7, 8, 10 and 13 set; the test below 14 also keeps the shift within the word.
constexpr bool is_control(std::uint8_t byte) { return byte < 14 && ((1u << byte) & 0x2580u) != 0; }
}  // namespace

int TextScreen::write_text(std::string_view bytes) {
    int bells = 0;
    const Cell coloured = blank();
    const std::size_t length = bytes.size();
    std::size_t i = 0;
    while (i < length) {
        auto byte = static_cast<std::uint8_t>(bytes[i]);
        switch (byte) {
        case 7: ++bells; ++i; continue;
        case 8:
            if (cursor_column_ > 1) --cursor_column_;
            ++i;
            continue;
        case 10: line_feed(); ++i; continue;
        case 13: cursor_column_ = 1; ++i; continue;
        default: break;
        }
        // A run of glyphs up to the end of the row or the next control byte, written straight into the
        // row: the ground and the wiped sky are long runs, and this is where the headless console spends
        // its time.
        assert(cursor_column_ >= 1 && cursor_column_ <= columns_ && cursor_row_ >= 1 && cursor_row_ <= rows);
        Cell* row = &cells_[static_cast<std::size_t>(cursor_row_ - 1) * max_columns];
        // At column 78 of 80 there is room for 3 glyphs. Room is at least 1 and the first byte is
        // no control, so each pass advances.
        std::size_t room = static_cast<std::size_t>(columns_ - cursor_column_ + 1);
        std::size_t end = i + std::min(room, length - i);
        std::size_t run_end = i;
        while (run_end < end && !is_control(static_cast<std::uint8_t>(bytes[run_end]))) ++run_end;
        Cell* out = row + (cursor_column_ - 1);
        for (std::size_t k = i; k < run_end; ++k) {
            Cell c = coloured;
            c.glyph = static_cast<std::uint8_t>(bytes[k]);
            *out++ = c;
        }
        // Only spaces in the very colours of the blank leave the screen uniform.
        if (uniform_ && !(coloured == uniform_blank_ && std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                                                     bytes.begin() + static_cast<std::ptrdiff_t>(run_end),
                                                                     [](char b) { return b == ' '; })))
            uniform_ = false;
        int column = cursor_column_ + static_cast<int>(run_end - i);
        i = run_end;
        if (column <= columns_) {
            cursor_column_ = column;
        } else {
            // Filling the last column wraps at once, so a write_line after a full row leaves an
            // empty row.
            cursor_column_ = 1;
            line_feed();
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

void TextScreen::line_feed() {
    if (cursor_row_ < rows)
        ++cursor_row_;
    else
        scroll_up();
}

void TextScreen::scroll_up() {
    // The ranges overlap, which a forward copy allows because it moves cells towards the start.
    std::copy(cells_.begin() + max_columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - max_columns, cells_.end(), blank());
    uniform_ = uniform_ && blank() == uniform_blank_;
}

const Cell& TextScreen::cell(int column, int row) const {
    // Static, so the returned reference outlives the call.
    static const Cell outside{};
    if (column < 1 || column > columns_ || row < 1 || row > rows) return outside;
    return cells_[static_cast<std::size_t>(row - 1) * max_columns + static_cast<std::size_t>(column - 1)];
}

std::string TextScreen::row_text(int row) const {
    std::string out;
    for (int column = 1; column <= columns_; ++column) cp437::append_utf8(out, cp437::unicode_of(cell(column, row).glyph));
    return out;
}
