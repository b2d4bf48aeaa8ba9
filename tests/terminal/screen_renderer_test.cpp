// The terminal's picture checked against a real terminal emulator: what the renderer makes ncurses write
// for a TextScreen is fed to libvterm, and every cell libvterm then shows must be the model's cell, in
// glyph and colours, at its place in the terminal.
#include "console/terminal/screen_renderer.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/terminal/vterm_oracle.h"

namespace {

// ncurses drawing for xterm-256color into a file, of which each flush's new bytes can be taken.
class CapturedTerminal {
public:
    CapturedTerminal(int rows, int columns, ColourDepth depth = ColourDepth::palette256)
        : rows_(rows), columns_(columns), renderer_(depth, true) {
        std::setlocale(LC_ALL, "C.UTF-8");
        setenv("LINES", std::to_string(rows).c_str(), 1);
        setenv("COLUMNS", std::to_string(columns).c_str(), 1);
        out_ = std::tmpfile();
        in_ = std::fopen("/dev/null", "r");
        terminal_ = newterm("xterm-256color", out_, in_);
        set_term(terminal_);
        start_color();
        use_default_colors();
        renderer_.prepare(stdscr);
    }
    ~CapturedTerminal() {
        endwin();
        delscreen(terminal_);
        std::fclose(out_);
        std::fclose(in_);
    }
    CapturedTerminal(const CapturedTerminal&) = delete;
    CapturedTerminal& operator=(const CapturedTerminal&) = delete;

    int top() const { return (rows_ - TextScreen::rows) / 2; }
    int left() const { return (columns_ - TextScreen::max_columns) / 2; }

    // Draws the model and returns the bytes ncurses sent for it.
    std::string draw(const TextScreen& screen, bool blink_visible = true) {
        renderer_.draw(stdscr, screen, top(), left(), blink_visible);
        wnoutrefresh(stdscr);
        doupdate();
        std::fflush(out_);
        std::string bytes;
        std::fseek(out_, static_cast<long>(taken_), SEEK_SET);
        for (int c; (c = std::fgetc(out_)) != EOF;) bytes += static_cast<char>(c);
        taken_ += bytes.size();
        return bytes;
    }

private:
    int rows_, columns_;
    ScreenRenderer renderer_;
    std::FILE* out_;
    std::FILE* in_;
    SCREEN* terminal_;
    std::size_t taken_ = 0;
};

// Rows 1-16 in the 16 foregrounds, each row across the 8 backgrounds, in varied glyphs; some blink.
TextScreen colour_chart(int mode) {
    TextScreen screen;
    screen.text_mode(mode);
    screen.text_background(1);
    screen.clear_screen();
    int per_background = screen.columns() / 8;
    for (int fg = 0; fg < 16; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            screen.goto_xy(1 + bg * per_background, 1 + fg);
            screen.text_color(fg + (bg == 5 ? 128 : 0));
            screen.text_background(bg);
            screen.write_text(mode == 1 ? "▓█▀▄A"_cp : "░▒▓█▀▄Tok"_cp);
        }
    }
    return screen;
}

}  // namespace

TEST(ScreenRenderer, CgaColoursAreTheNearestPaletteEntries) {
    // Brown is #AA5500, not the theme's yellow; light grey is the grey ramp's #A8A8A8.
    EXPECT_EQ(nearest_xterm_colour(6), 130);
    EXPECT_EQ(nearest_xterm_colour(7), 248);
    EXPECT_EQ(nearest_xterm_colour(1), 19);
    EXPECT_EQ(nearest_xterm_colour(15), 231);
}

TEST(ScreenRenderer, EightyColumnsInEveryForegroundOnEveryBackground) {
    CapturedTerminal terminal(25, 80);
    VtermOracle oracle(25, 80);
    TextScreen screen = colour_chart(3);
    // The bottom row ends in the bottom-right cell, which the terminal must still get right.
    screen.goto_xy(1, 25);
    screen.text_background(6);
    screen.text_color(14);
    screen.write_text(std::string(79, '=') + "\x18");  // the last byte scrolls the screen up by one row
    oracle.feed(terminal.draw(screen));
    expect_same_picture(oracle, screen, 0, 0);
}

TEST(ScreenRenderer, FortyColumnsAsDoubleWidthCellsCentredInALargerTerminal) {
    CapturedTerminal terminal(30, 100);
    VtermOracle oracle(30, 100);
    TextScreen screen = colour_chart(1);
    oracle.feed(terminal.draw(screen));
    expect_same_picture(oracle, screen, terminal.top(), terminal.left());
    EXPECT_EQ(oracle.at(1, 9).background, -1) << "outside the picture the terminal keeps its own colours";
}

TEST(ScreenRenderer, EveryByteShowsItsGlyphAndNoneActsAsAControl) {
    CapturedTerminal terminal(25, 80);
    VtermOracle oracle(25, 80);
    TextScreen screen;
    screen.clear_screen();
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != 7 && b != 8 && b != 10 && b != 13) all += static_cast<char>(b);  // the model's four controls
    screen.write_text(all);
    screen.write_text(all);
    oracle.feed(terminal.draw(screen));
    expect_same_picture(oracle, screen, 0, 0);
}

TEST(ScreenRenderer, BlinkingCellsShowOnlyTheirBackgroundInTheHiddenPhase) {
    CapturedTerminal terminal(25, 80);
    VtermOracle oracle(25, 80);
    TextScreen screen = colour_chart(3);
    oracle.feed(terminal.draw(screen, true));
    std::string hidden = terminal.draw(screen, false);
    oracle.feed(hidden);
    expect_same_picture(oracle, screen, 0, 0, false);
    oracle.feed(terminal.draw(screen, true));
    expect_same_picture(oracle, screen, 0, 0, true);
}

TEST(ScreenRenderer, AnUpdateSendsOnlyWhatChanged) {
    CapturedTerminal terminal(25, 80);
    VtermOracle oracle(25, 80);
    TextScreen screen = colour_chart(3);
    std::string full = terminal.draw(screen);
    oracle.feed(full);
    screen.goto_xy(30, 20);
    screen.text_color(12);
    screen.text_background(2);
    screen.write_text("Tok kasvaa"_cp);
    screen.goto_xy(1, 3);
    screen.write_text("▀"_cp);
    std::string update = terminal.draw(screen);
    oracle.feed(update);
    expect_same_picture(oracle, screen, 0, 0);
    EXPECT_LT(update.size() * 10, full.size()) << update.size() << " bytes for 11 cells";
    EXPECT_TRUE(terminal.draw(screen).empty()) << "an unchanged model sends nothing";
}

TEST(ScreenRenderer, SixteenColourTerminalsGetTheAnsiColours) {
    CapturedTerminal terminal(25, 80, ColourDepth::sixteen);
    VtermOracle oracle(25, 80);
    TextScreen screen = colour_chart(3);
    oracle.feed(terminal.draw(screen));
    expect_same_picture(oracle, screen, 0, 0, true, ColourDepth::sixteen);
}

TEST(ScreenRenderer, ThePlainPictureLeftAtExitShowsTheSameCells) {
    TextScreen screen = colour_chart(1);
    ScreenRenderer renderer(ColourDepth::palette256, true);
    VtermOracle oracle(26, 90);
    oracle.feed(renderer.plain(screen, 5));
    expect_same_picture(oracle, screen, 0, 5);
}

TEST(ScreenRenderer, WithoutUtf8TheGlyphsBecomeAsciiStandIns) {
    TextScreen screen;
    screen.write_text("Pääte ▓█ ┌─┐ ►"_cp);
    std::string row = ScreenRenderer(ColourDepth::mono, false).plain(screen, 0);
    EXPECT_NE(row.find("Paate ## +-+ >"), std::string::npos) << row.substr(0, 40);
}
