// What the scene tests look through: a headless console that can watch the screen at the moments the
// player sees it, and compact views of rows (their glyphs, or their colours one hex digit a cell).
#pragma once

#include <functional>
#include <string>

#include "console/cp437.h"
#include "console/headless_console.h"
#include "profiles/stage.h"

class WatchingConsole : public HeadlessConsole {
public:
    // Called whenever the picture is shown: before every pause, key test, key read and the exit.
    std::function<void(const WatchingConsole&)> on_present;
    // Called at the start of every console operation, before it acts.
    std::function<void(const WatchingConsole&)> on_operation;

    // Keeps a copy of the screen as it stands during the pause that covers virtual time `ms`.
    void keep_screen_at(std::int64_t ms, TextScreen& into) {
        on_present = [ms, &into](const WatchingConsole& c) {
            if (c.now_ms() <= ms) into = c.screen();
        };
    }

protected:
    void present() override {
        if (on_present) on_present(*this);
    }
    bool break_requested() override {
        if (on_operation) on_operation(*this);
        return HeadlessConsole::break_requested();
    }
};

// What the player sees in a cell: a full block in the background's own colour (the wiped sky) is as
// blank as a blank.
inline bool looks_blank(const Cell& cell) {
    constexpr std::uint8_t full_block = 219;
    return cell.glyph == ' ' || (cell.glyph == full_block && cell.foreground == cell.background);
}

// Rows `first` to `last` as the player sees them, in UTF-8, trailing blanks dropped, each ended by a newline.
inline std::string picture(const TextScreen& screen, int first, int last) {
    std::string out;
    for (int r = first; r <= last; ++r) {
        std::string row;
        for (int c = 1; c <= screen.columns(); ++c) {
            const Cell& cell = screen.cell(c, r);
            cp437::append_utf8(row, looks_blank(cell) ? U' ' : cp437::unicode_of(cell.glyph));
        }
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

// The foreground colours of columns `first` to `last` of a row, one hex digit a cell (2 green, 6 brown,
// e yellow, f white), '.' for a cell that looks blank.
inline std::string colours(const TextScreen& screen, int row, int first = 1, int last = 80) {
    std::string out;
    for (int c = first; c <= last; ++c) {
        const Cell& cell = screen.cell(c, row);
        out += looks_blank(cell) ? '.' : "0123456789abcdef"[cell.foreground];
    }
    return out;
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The digit `colours` shows for a colour.
inline std::string hex(int colour) { return std::string(1, "0123456789abcdef"[colour & 15]); }

// `n` copies of a UTF-8 glyph, or of a run of digits and dots for `colours`.
inline std::string times(int n, std::string_view glyph) {
    std::string out;
    for (int i = 0; i < n; ++i) out += glyph;
    return out;
}
