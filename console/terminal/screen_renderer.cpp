#include "console/terminal/screen_renderer.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "console/cp437.h"

namespace {

constexpr std::array<std::uint32_t, 16> cga_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// CGA's order is blue-green-red, ANSI's red-green-blue.
constexpr std::array<short, 8> ansi_of_cga = {0, 4, 2, 6, 1, 5, 3, 7};

std::uint32_t xterm_rgb(int index) {
    if (index >= 232) {
        auto v = static_cast<std::uint32_t>(8 + 10 * (index - 232));
        return v << 16 | v << 8 | v;
    }
    constexpr std::array<std::uint32_t, 6> level = {0, 95, 135, 175, 215, 255};
    int i = index - 16;
    return level[static_cast<std::size_t>(i / 36)] << 16 | level[static_cast<std::size_t>(i / 6 % 6)] << 8 |
           level[static_cast<std::size_t>(i % 6)];
}

int ansi16(int cga) { return cga < 8 ? ansi_of_cga[static_cast<std::size_t>(cga)] : 8 + ansi_of_cga[static_cast<std::size_t>(cga - 8)]; }

// Stand-ins for a terminal whose locale cannot show the glyphs: ASCII, and the line-drawing set for the
// box and block characters (k shade, v h vertical and horizontal lines, r l t b tees, + cross, 7 9 1 3
// the corners as on a numeric keypad, B a full block).
constexpr std::string_view low_stand_ins = " oO****.ooomfdd*><|!PS=|^v><L-^v";
constexpr std::string_view high_stand_ins =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>"  // 128-175
    "kkkvrrr99rv933391btlh+ll17btlh+bbtt1177++37BBBBB"  // 176-223
    "aBGpSsmtFTOdgfeN=+><()/~o..Vn2# ";                 // 224-255

static_assert(low_stand_ins.size() == 32 && high_stand_ins.size() == 128);

char stand_in_letter(std::uint8_t glyph) {
    if (glyph < 32) return low_stand_ins[glyph];
    if (glyph == 127) return '^';
    if (glyph < 128) return static_cast<char>(glyph);
    return high_stand_ins[glyph - 128];
}

bool is_line_drawing(std::uint8_t glyph) { return glyph >= 176 && glyph <= 223; }

chtype curses_stand_in(std::uint8_t glyph) {
    char letter = stand_in_letter(glyph);
    if (!is_line_drawing(glyph)) return static_cast<chtype>(static_cast<unsigned char>(letter));
    switch (letter) {
    case 'k': return ACS_CKBOARD;
    case 'v': return ACS_VLINE;
    case 'h': return ACS_HLINE;
    case 'r': return ACS_RTEE;
    case 'l': return ACS_LTEE;
    case 't': return ACS_TTEE;
    case 'b': return ACS_BTEE;
    case '+': return ACS_PLUS;
    case '7': return ACS_ULCORNER;
    case '9': return ACS_URCORNER;
    case '1': return ACS_LLCORNER;
    case '3': return ACS_LRCORNER;
    default: return ACS_BLOCK;
    }
}

char plain_stand_in(std::uint8_t glyph) {
    char letter = stand_in_letter(glyph);
    if (!is_line_drawing(glyph)) return letter;
    switch (letter) {
    case 'v': return '|';
    case 'h': return '-';
    case 'k':
    case 'B': return '#';
    default: return '+';
    }
}

}  // namespace

std::uint32_t cga_rgb(int cga) { return cga_palette[static_cast<std::size_t>(cga & 15)]; }

namespace {

int search_nearest_xterm_colour(int cga) {
    std::uint32_t want = cga_rgb(cga);
    auto channel = [](std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    int best = 16;
    int best_distance = 1 << 30;
    for (int index = 16; index < 256; ++index) {
        std::uint32_t have = xterm_rgb(index);
        int distance = 0;
        for (int shift : {16, 8, 0}) {
            int d = channel(want, shift) - channel(have, shift);
            distance += d * d;
        }
        if (distance < best_distance) {
            best_distance = distance;
            best = index;
        }
    }
    return best;
}

}  // namespace

int nearest_xterm_colour(int cga) {
    static const std::array<int, 16> table = [] {
        std::array<int, 16> t{};
        for (int c = 0; c < 16; ++c) t[static_cast<std::size_t>(c)] = search_nearest_xterm_colour(c);
        return t;
    }();
    return table[static_cast<std::size_t>(cga & 15)];
}

ScreenRenderer::ScreenRenderer(ColourDepth depth, bool utf8) : depth_(depth), utf8_(utf8) {
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            Code& code = sgr_[static_cast<std::size_t>(bg * 16 + fg)];
            int n = 0;
            switch (depth_) {
            case ColourDepth::direct: {
                std::uint32_t f = cga_rgb(fg);
                std::uint32_t b = cga_rgb(bg);
                n = std::snprintf(code.bytes.data(), code.bytes.size(), "\x1b[0;38;2;%u;%u;%u;48;2;%u;%u;%um", f >> 16,
                                  (f >> 8) & 0xFF, f & 0xFF, b >> 16, (b >> 8) & 0xFF, b & 0xFF);
                break;
            }
            case ColourDepth::palette256:
                n = std::snprintf(code.bytes.data(), code.bytes.size(), "\x1b[0;38;5;%d;48;5;%dm", nearest_xterm_colour(fg),
                                  nearest_xterm_colour(bg));
                break;
            case ColourDepth::sixteen:
                n = std::snprintf(code.bytes.data(), code.bytes.size(), "\x1b[0;%d;%dm",
                                  fg < 8 ? 30 + ansi16(fg) : 90 + ansi16(fg) - 8, 40 + ansi16(bg));
                break;
            case ColourDepth::eight:
                n = std::snprintf(code.bytes.data(), code.bytes.size(), "\x1b[0;%s%d;%dm", fg >= 8 ? "1;" : "",
                                  30 + ansi16(fg & 7), 40 + ansi16(bg));
                break;
            case ColourDepth::mono:
                n = std::snprintf(code.bytes.data(), code.bytes.size(), "\x1b[0%s%sm", fg >= 8 ? ";1" : "", bg ? ";7" : "");
                break;
            }
            code.length = static_cast<std::uint8_t>(n);
        }
    }
    for (int g = 0; g < 256; ++g) {
        Code& code = glyph_[static_cast<std::size_t>(g)];
        std::string bytes;
        if (utf8_)
            cp437::append_utf8(bytes, cp437::unicode_of(static_cast<std::uint8_t>(g)));
        else
            bytes += plain_stand_in(static_cast<std::uint8_t>(g));
        std::copy(bytes.begin(), bytes.end(), code.bytes.begin());
        code.length = static_cast<std::uint8_t>(bytes.size());
    }
}

bool is_block_element(std::uint8_t glyph) {
    return glyph == 176 || glyph == 177 || glyph == 178 || glyph == 219 || glyph == 220 || glyph == 223;
}

ColourDepth ScreenRenderer::depth_of_terminal() {
    if (!has_colors()) return ColourDepth::mono;
    if (COLOR_PAIRS <= 128) return COLOR_PAIRS >= 64 ? ColourDepth::eight : ColourDepth::mono;
    if (COLORS > 256) return ColourDepth::direct;
    if (COLORS >= 256) return ColourDepth::palette256;
    if (COLORS >= 16) return ColourDepth::sixteen;
    return ColourDepth::eight;
}

void ScreenRenderer::prepare(WINDOW* window) const {
    // Inserting and deleting characters costs more bytes than rewriting the few cells a sprite's step
    // changes: without it an animation step is a cursor move and the changed glyphs per row.
    idcok(window, FALSE);
    leaveok(window, TRUE);
    // Left to itself, ncurses looks for typed keys every few rows of an update and writes out what it
    // has so far each time: an animation step became half a dozen writes and polls. The game draws a
    // whole picture before it looks at the keyboard anyway.
    typeahead(-1);
    auto colour = [this](int cga) -> int {
        switch (depth_) {
        case ColourDepth::direct: return static_cast<int>(cga_rgb(cga));
        case ColourDepth::palette256: return nearest_xterm_colour(cga);
        default: return ansi16(cga);
        }
    };
    switch (depth_) {
    case ColourDepth::mono: return;
    case ColourDepth::eight:
        // Pair 0 is black on black here, as the 64 pairs of an 8-colour terminal leave no spare one.
        assume_default_colors(COLOR_BLACK, COLOR_BLACK);
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 8; ++fg)
                if (bg * 8 + fg > 0) init_pair(static_cast<short>(bg * 8 + fg), ansi_of_cga[fg], ansi_of_cga[bg]);
        return;
    default:
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg) init_extended_pair(pair_of(fg, bg), colour(fg), colour(bg));
    }
}

short ScreenRenderer::pair_of(int foreground, int background) const {
    switch (depth_) {
    case ColourDepth::mono: return 0;
    case ColourDepth::eight: return static_cast<short>(background * 8 + (foreground & 7));
    default: return static_cast<short>(1 + background * 16 + foreground);
    }
}

void ScreenRenderer::put(WINDOW* window, int y, int x, std::uint8_t glyph, int foreground, int background) const {
    attr_t attributes = A_NORMAL;
    if ((depth_ == ColourDepth::eight || depth_ == ColourDepth::mono) && foreground >= 8) attributes |= A_BOLD;
    if (depth_ == ColourDepth::mono && background != 0) attributes |= A_REVERSE;
    short pair = pair_of(foreground, background);
    // The return value is ignored on purpose: the bottom-right cell reports ERR although it is drawn.
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437::unicode_of(glyph)), L'\0'};
        cchar_t c;
        setcchar(&c, text, attributes, pair, nullptr);
        mvwadd_wch(window, y, x, &c);
    } else {
        mvwaddch(window, y, x, curses_stand_in(glyph) | attributes | COLOR_PAIR(pair));
    }
}

bool ScreenRenderer::draw(WINDOW* window, const TextScreen& screen, int top, int left, bool blink_visible) {
    if (top != drawn_top_ || left != drawn_left_ || screen.columns() != drawn_columns_) drawn_valid_ = false;
    drawn_top_ = top;
    drawn_left_ = left;
    drawn_columns_ = screen.columns();
    bool blink_flipped = blink_visible != drawn_blink_visible_;
    drawn_blink_visible_ = blink_visible;
    bool any_blink = false;
    int width = cell_width(screen);
    auto columns = static_cast<std::size_t>(screen.columns());
    for (int row = 1; row <= TextScreen::rows; ++row) {
        const Cell* cells = screen.row_cells(row);
        Cell* was = &drawn_cells_[static_cast<std::size_t>(row - 1) * TextScreen::max_columns];
        bool& row_blinks = drawn_row_blinks_[static_cast<std::size_t>(row - 1)];
        if (drawn_valid_ && !(row_blinks && blink_flipped) && std::equal(cells, cells + columns, was)) {
            any_blink = any_blink || row_blinks;
            continue;
        }
        std::copy(cells, cells + columns, was);
        row_blinks = false;
        std::array<Shown, TextScreen::max_columns> line{};
        for (int column = 1; column <= screen.columns(); ++column) {
            const Cell& cell = cells[column - 1];
            row_blinks = row_blinks || cell.blink;
            any_blink = any_blink || cell.blink;
            std::uint8_t glyph = cell.blink && !blink_visible ? ' ' : cell.glyph;
            // Cells that look alike are made alike: a block in its own background's colour is a blank,
            // as are bytes 0 and 255.
            if (glyph == 0 || glyph == 255 || (glyph == 219 && cell.foreground == cell.background)) glyph = ' ';
            std::size_t x = static_cast<std::size_t>((column - 1) * width);
            line[x] = {glyph, cell.foreground, cell.background};
            if (width == 2) line[x + 1] = {is_block_element(glyph) ? glyph : std::uint8_t{' '}, cell.foreground, cell.background};
        }
        // A blank's foreground does not show, so it borrows that of the nearest glyph on the same
        // background, left first: then a sprite and the sky around it share one colour pair, and the
        // terminal is not sent a colour change at every gap in the sprite.
        std::array<int, 8> nearest{};
        nearest.fill(-1);
        std::array<bool, TextScreen::max_columns> open{};
        for (std::size_t x = 0; x < line.size(); ++x) {
            Shown& c = line[x];
            if (!c.blank()) {
                nearest[c.background] = c.foreground;
            } else if (nearest[c.background] >= 0) {
                c.foreground = static_cast<std::uint8_t>(nearest[c.background]);
            } else {
                open[x] = true;
            }
        }
        nearest.fill(-1);
        for (std::size_t x = line.size(); x-- > 0;) {
            Shown& c = line[x];
            if (!c.blank())
                nearest[c.background] = c.foreground;
            else if (open[x])
                c.foreground = static_cast<std::uint8_t>(nearest[c.background] >= 0 ? nearest[c.background] : c.background);
        }
        // ncurses would find the unchanged cells itself, but only after being handed every one of them.
        Shown* drawn = &drawn_[static_cast<std::size_t>(row - 1) * TextScreen::max_columns];
        for (std::size_t x = 0; x < line.size(); ++x) {
            if (drawn_valid_ && drawn[x] == line[x]) continue;
            drawn[x] = line[x];
            put(window, top + row - 1, left + static_cast<int>(x), line[x].glyph, line[x].foreground, line[x].background);
        }
    }
    drawn_valid_ = true;
    return any_blink;
}

void ScreenRenderer::text(WINDOW* window, int y, int x, std::string_view bytes, const Cell& colours) const {
    for (char byte : bytes) put(window, y, x++, static_cast<std::uint8_t>(byte), colours.foreground, colours.background);
}

std::string ScreenRenderer::plain(const TextScreen& screen, int left) const {
    // Every cell at most a colour change and two glyphs, every row its indent and its end.
    std::size_t most = static_cast<std::size_t>(TextScreen::rows) *
                       (static_cast<std::size_t>(left > 0 ? left : 0) + TextScreen::max_columns * (40 + 8) + 8);
    std::string out(most, '\0');
    out.resize(write_plain(screen, left, out.data(), out.size()));
    return out;
}

std::size_t ScreenRenderer::write_plain(const TextScreen& screen, int left, char* out, std::size_t capacity) const noexcept {
    std::size_t n = 0;
    auto put = [&](const char* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length && n < capacity; ++i) out[n++] = bytes[i];
    };
    auto put_code = [&](const Code& code) { put(code.bytes.data(), code.length); };
    int width = cell_width(screen);
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int i = 0; i < left; ++i) put(" ", 1);
        const Cell* previous = nullptr;
        for (int column = 1; column <= screen.columns(); ++column) {
            const Cell& cell = screen.cell(column, row);
            if (!previous || previous->foreground != cell.foreground || previous->background != cell.background)
                put_code(sgr_[static_cast<std::size_t>((cell.background & 7) * 16 + (cell.foreground & 15))]);
            previous = &cell;
            put_code(glyph_[cell.glyph]);
            if (width == 2) put_code(glyph_[is_block_element(cell.glyph) ? cell.glyph : std::uint8_t{' '}]);
        }
        put("\x1b[0m\r\n", 6);
    }
    return n;
}
