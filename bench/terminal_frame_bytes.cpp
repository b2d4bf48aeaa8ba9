// How many bytes the terminal gets for one animation step of the idle screen: the sky wiped with blue
// blocks and a 12-row pet frame drawn one column further on with its legs changed, against a full repaint
// of the same screen. Counted from what ncurses writes for xterm-256color.
#include <curses.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal/screen_renderer.h"

namespace {

constexpr std::array<std::string_view, 12> walk_a = {
    "       ▄███▄ "_cp, "      ██▀████"_cp, "      ███████"_cp, "      ████▀▀ "_cp, " █   █████▄  "_cp,
    " ██ ██████ ▀ "_cp, " ████████    "_cp, "  ██████     "_cp, "   █████     "_cp, "   ██  █     "_cp,
    "   █   ██    "_cp, "   ██        "_cp,
};
constexpr std::array<std::string_view, 12> walk_b = {
    "       ▄███▄ "_cp, "      ██▀████"_cp, "      ███████"_cp, "      ████▀▀ "_cp, " █   █████▄  "_cp,
    " ██ ██████ ▀ "_cp, " ████████    "_cp, "  ██████     "_cp, "   █████     "_cp, "   █  ██     "_cp,
    "  ██   █     "_cp, "       ██    "_cp,
};

std::string run(int n) { return std::string(static_cast<std::size_t>(n), static_cast<char>(219)); }

// Rows of full blocks written in one piece, wrapping at column 80, as the game paints ground and wipes sky.
void fill(TextScreen& screen, int row, int full_rows, int colour) {
    screen.text_color(colour);
    screen.goto_xy(1, row);
    for (int r = 0; r < full_rows; ++r) screen.write_text(run(80));
    screen.write_text(run(79));
}

// The idle screen: blue sky, a white cloud, the yellow sun, the green ground.
void landscape(TextScreen& screen) {
    screen.text_mode(3);
    screen.text_background(1);
    screen.clear_screen();
    screen.text_color(15);
    for (auto [column, row, length] : {std::array{10, 3, 6}, std::array{8, 4, 10}, std::array{5, 5, 14}}) {
        screen.goto_xy(column, row);
        screen.write_text(run(length));
    }
    screen.text_color(14);
    for (int row = 2; row <= 4; ++row) {
        screen.goto_xy(45, row);
        screen.write_text(run(7));
    }
    fill(screen, 20, 5, 2);
}

// One step of a walk: the sky between the clouds and the ground wiped, then the next frame drawn.
void sprite(TextScreen& screen, const std::array<std::string_view, 12>& frame, int column) {
    fill(screen, 6, 13, 1);
    screen.text_color(6);
    for (int r = 0; r < 12; ++r) {
        screen.goto_xy(column, 8 + r);
        screen.write_text(frame[static_cast<std::size_t>(r)]);
    }
}

class Capture {
public:
    Capture() : renderer_(ColourDepth::palette256, true) {
        std::setlocale(LC_ALL, "C.UTF-8");
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out_ = std::tmpfile();
        in_ = std::fopen("/dev/null", "r");
        terminal_ = newterm("xterm-256color", out_, in_);
        start_color();
        use_default_colors();
        renderer_.prepare(stdscr);
    }
    ~Capture() {
        endwin();
        delscreen(terminal_);
        std::fclose(out_);
        std::fclose(in_);
    }
    long draw(const TextScreen& screen, bool full) {
        long before = bytes();
        if (full) clearok(curscr, TRUE);
        renderer_.draw(stdscr, screen, 0, 0, true);
        wnoutrefresh(stdscr);
        doupdate();
        return bytes() - before;
    }

private:
    long bytes() {
        std::fflush(out_);
        std::fseek(out_, 0, SEEK_END);
        return std::ftell(out_);
    }
    ScreenRenderer renderer_;
    std::FILE* out_;
    std::FILE* in_;
    SCREEN* terminal_;
};

}  // namespace

int main() {
    Capture terminal;
    TextScreen screen;
    landscape(screen);
    sprite(screen, walk_a, 30);
    terminal.draw(screen, true);
    long full = terminal.draw(screen, true);
    sprite(screen, walk_b, 31);
    long step = terminal.draw(screen, false);
    std::printf("full repaint %ld bytes, one 12-row frame step %ld bytes = %.1f %% of the full repaint\n", full,
                step, 100.0 * static_cast<double>(step) / static_cast<double>(full));
}
