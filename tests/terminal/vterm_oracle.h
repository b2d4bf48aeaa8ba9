// A real terminal emulator (libvterm) as the oracle of the terminal tests: it is fed the bytes the game
// wrote and then asked what each cell shows.
#pragma once

#include <gtest/gtest.h>
#include <vterm.h>

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal/screen_renderer.h"

struct SeenCell {
    char32_t glyph = U' ';
    int foreground = -1;  // palette index, or -1 for the terminal's default
    int background = -1;
};

class VtermOracle {
public:
    VtermOracle(int rows, int columns) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~VtermOracle() { vterm_free(vt_); }
    VtermOracle(const VtermOracle&) = delete;
    VtermOracle& operator=(const VtermOracle&) = delete;

    void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
    // As the player's window changes size; the game learns of it from the pseudo-terminal.
    void resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }

    // 0-based terminal row and column.
    SeenCell at(int row, int column) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        SeenCell seen;
        seen.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
        seen.foreground = index_of(cell.fg, true);
        seen.background = index_of(cell.bg, false);
        return seen;
    }

    // One row, 0-based, as UTF-8 with its trailing blanks.
    std::string row(int r) const {
        int rows = 0, columns = 0;
        vterm_get_size(vt_, &rows, &columns);
        std::string text;
        for (int column = 0; column < columns; ++column) cp437::append_utf8(text, at(r, column).glyph);
        return text;
    }
    // The whole screen, rows joined by line ends.
    std::string text() const {
        int rows = 0, columns = 0;
        vterm_get_size(vt_, &rows, &columns);
        std::string all;
        for (int r = 0; r < rows; ++r) all += row(r) + "\n";
        return all;
    }
    bool shows(std::string_view words) const { return text().find(words) != std::string::npos; }

private:
    static int index_of(const VTermColor& c, bool foreground) {
        if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
        if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
        return 0x1000000 | c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue;
    }

    VTerm* vt_;
    VTermScreen* screen_;
};

inline int ansi16_of_cga(int cga) {
    constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return cga < 8 ? order[cga] : 8 + order[cga - 8];
}

// What a terminal cell must look like for a model cell: blanks show only their background (their
// foreground is not compared), and a full block may be drawn as a blank of its colour.
struct LookOf {
    char32_t glyph;
    int foreground;  // -1: not compared
    int background;
};

inline bool looks_alike(const SeenCell& seen, LookOf want, int block_colour) {
    auto blank = [](char32_t c) { return c == U' ' || c == U'\u00A0'; };
    if (want.glyph == U'\u2588' && blank(seen.glyph)) return seen.background == block_colour;
    if (blank(want.glyph)) return blank(seen.glyph) && seen.background == want.background;
    return seen.glyph == want.glyph && seen.foreground == want.foreground && seen.background == want.background;
}

// Every model cell against what libvterm shows; the first few differences are reported.
inline void expect_same_picture(const VtermOracle& oracle, const TextScreen& screen, int top, int left,
                                bool blink_visible = true, ColourDepth depth = ColourDepth::palette256) {
    auto colour = [depth](int cga) { return depth == ColourDepth::palette256 ? nearest_xterm_colour(cga) : ansi16_of_cga(cga); };
    int width = screen.columns() == 40 ? 2 : 1;
    int faults = 0;
    for (int row = 1; row <= TextScreen::rows && faults < 5; ++row) {
        for (int column = 1; column <= screen.columns() && faults < 5; ++column) {
            const Cell& cell = screen.cell(column, row);
            std::uint8_t glyph = cell.blink && !blink_visible ? ' ' : cell.glyph;
            for (int half = 0; half < width; ++half) {
                char32_t want = half == 0 || is_block_element(glyph) ? cp437::unicode_of(glyph) : U' ';
                SeenCell seen = oracle.at(top + row - 1, left + (column - 1) * width + half);
                LookOf look{want, colour(cell.foreground), colour(cell.background)};
                if (!looks_alike(seen, look, colour(cell.foreground))) {
                    ++faults;
                    ADD_FAILURE() << "cell (" << column << ", " << row << ") half " << half << ": glyph U+"
                                  << std::hex << static_cast<unsigned>(seen.glyph) << " want U+"
                                  << static_cast<unsigned>(want) << std::dec << ", colours " << seen.foreground
                                  << "/" << seen.background << " want " << colour(cell.foreground) << "/"
                                  << colour(cell.background);
                }
            }
        }
    }
}
