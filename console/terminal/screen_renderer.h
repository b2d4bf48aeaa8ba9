// Draws the TextScreen into an ncurses window: the 80x25 picture at a given place in a larger terminal,
// the 40-column mode as double-width cells, the CGA colours in whatever the terminal offers, and blinking
// cells shown or hidden by the caller's phase. Also prints the picture as plain text with colour codes,
// which is how the last picture stays on the terminal after the game has left it.
//
// The renderer only fills the window; ncurses works out which cells changed and sends those alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_screen.h"

struct _win_st;  // ncurses' WINDOW

// How many colours the terminal has, best first.
enum class ColourDepth { direct, palette256, sixteen, eight, mono };

// The xterm-256 palette entry nearest a CGA colour 0-15 (entries 16-255 only: 0-15 follow the theme),
// looked up in a table worked out once.
int nearest_xterm_colour(int cga);
// A CGA colour 0-15 as 0xRRGGBB.
std::uint32_t cga_rgb(int cga);

class ScreenRenderer {
public:
    explicit ScreenRenderer(ColourDepth depth = ColourDepth::mono, bool utf8 = false);

    // The best depth of the current ncurses terminal; call after start_color().
    static ColourDepth depth_of_terminal();
    // Defines the colour pairs and sets the window up for drawing; call once after start_color().
    void prepare(_win_st* window) const;

    // Draws the 25 rows with the picture's top-left corner at (top, left), 0-based terminal cells.
    // `blink_visible`: the phase of the software blink. Returns whether any cell blinks. Only the cells
    // that look different from the last drawing are put into the window; call forget() when the window
    // has been erased behind the renderer's back.
    bool draw(_win_st* window, const TextScreen& screen, int top, int left, bool blink_visible);
    void forget() { drawn_valid_ = false; }

    // Screen bytes written in one colour from (y, x) on, one terminal cell each: for notices.
    void text(_win_st* window, int y, int x, std::string_view bytes, const Cell& colours) const;

    // The picture as text and SGR codes, one terminal line per row, indented by `left` blanks.
    std::string plain(const TextScreen& screen, int left) const;
    // The same into a buffer, cut short where it is full; returns the bytes written. It allocates nothing
    // and calls nothing, so that a crash handler can print the last picture with it.
    std::size_t write_plain(const TextScreen& screen, int left, char* out, std::size_t capacity) const noexcept;

    // Terminal columns a screen cell takes: 2 in the 40-column mode.
    static int cell_width(const TextScreen& screen) { return screen.columns() == 40 ? 2 : 1; }
    ColourDepth depth() const { return depth_; }

private:
    void put(_win_st* window, int y, int x, std::uint8_t glyph, int foreground, int background) const;
    short pair_of(int foreground, int background) const;

    // A terminal cell as drawn: its glyph and colours after blinking and the look-alike rules.
    struct Shown {
        std::uint8_t glyph = ' ', foreground = 0, background = 0;
        bool blank() const { return glyph == ' '; }
        bool operator==(const Shown&) const = default;
    };
    std::array<Shown, TextScreen::rows * TextScreen::max_columns> drawn_{};
    // The model's cells as they were at the last drawing: a row the same as then is not looked at again.
    std::array<Cell, TextScreen::rows * TextScreen::max_columns> drawn_cells_{};
    std::array<bool, TextScreen::rows> drawn_row_blinks_{};
    bool drawn_valid_ = false;
    bool drawn_blink_visible_ = true;
    int drawn_top_ = -1, drawn_left_ = -1, drawn_columns_ = 0;

    // Worked out once: the SGR code of every colour pair and the bytes of every glyph.
    struct Code {
        std::array<char, 40> bytes{};
        std::uint8_t length = 0;
    };
    ColourDepth depth_;
    bool utf8_;
    std::array<Code, 16 * 8> sgr_{};
    std::array<Code, 256> glyph_{};
};

// Block elements fill the second half of a double-width cell with themselves; other glyphs with a blank.
bool is_block_element(std::uint8_t glyph);
