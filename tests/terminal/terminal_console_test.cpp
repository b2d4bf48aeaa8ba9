// The whole terminal console on a pseudo-terminal, as a player's terminal emulator would see it: the
// picture centred, keys typed into the terminal read back as PC keys, Ctrl+C as the break, and the last
// picture left on the normal screen when the console gives the terminal back.
#include "console/terminal/terminal_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/terminal/vterm_oracle.h"

namespace {

class PseudoTerminal : public ::testing::Test {
protected:
    static constexpr int rows = 30;
    static constexpr int columns = 100;

    void SetUp() override {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        winsize size{rows, columns, 0, 0};
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    }
    void TearDown() override {
        close(slave_);
        close(master_);
    }

    // Everything the console has written so far, once it has stopped writing.
    std::string output() {
        std::string bytes;
        pollfd p{master_, POLLIN, 0};
        while (poll(&p, 1, 50) > 0) {
            char buffer[4096];
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }
    void type(std::string_view keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
    TerminalOptions options() const { return {slave_, slave_, false}; }

    int master_ = -1;
    int slave_ = -1;
};

void draw_menu(Console& console) {
    console.text_mode(1);
    console.text_background(4);
    console.text_color(14);
    console.clear_screen();
    console.goto_xy(3, 5);
    console.write_text("1. Ruoki Tokia ▓▓"_cp);
}

}  // namespace

TEST_F(PseudoTerminal, ThePictureIsCentredAndStaysAboveThePromptAtTheEnd) {
    VtermOracle oracle(rows, columns);
    TextScreen last;
    {
        TerminalConsole console(options());
        draw_menu(console);
        console.delay_ms(1);
        oracle.feed(output());
        expect_same_picture(oracle, console.screen(), (rows - 25) / 2, (columns - 80) / 2);
        last = console.screen();
    }
    // Leaving the alternate screen brings back the normal one, where the picture is printed again.
    VtermOracle after(rows, columns);
    after.feed(output());
    expect_same_picture(after, last, 0, (columns - 80) / 2);
}

TEST_F(PseudoTerminal, KeysTypedIntoTheTerminalArriveAsPcKeys) {
    TerminalConsole console(options());
    type("\x1bOPä\r");
    EXPECT_EQ(console.read_key(), 0);
    EXPECT_TRUE(console.key_pressed()) << "the scan code waits as the second half";
    EXPECT_EQ(console.read_key(), 59);
    EXPECT_EQ(console.read_key(), 132);
    EXPECT_EQ(console.read_key(), 13);
    EXPECT_FALSE(console.key_pressed());
}

TEST_F(PseudoTerminal, CtrlCEndsTheGameWithCode255AfterWritingCaretC) {
    TerminalConsole console(options());
    draw_menu(console);
    type("12");
    raise(SIGINT);  // what the terminal does with Ctrl+C
    try {
        console.read_key();
        FAIL() << "the break did not end the game";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.code, 255);
    }
    EXPECT_EQ(console.screen().row_text(5).find("  1. Ruoki Tokia ▓▓^C "), 0u);
    EXPECT_EQ(console.screen().cursor_row(), 6);
}

TEST_F(PseudoTerminal, SigtermEndsAPauseAndTheGame) {
    TerminalConsole console(options());
    raise(SIGTERM);
    try {
        console.delay_ms(10000);
        FAIL() << "SIGTERM did not end the game";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.code, 128 + SIGTERM);
    }
}

TEST_F(PseudoTerminal, AnUnknownTerminalTypeIsRefusedAndTheSignalsGoBack) {
    setenv("TERM", "no-such-terminal", 1);
    struct sigaction before {};
    sigaction(SIGUSR1, nullptr, &before);
    EXPECT_THROW(TerminalConsole console(options()), NoTerminal);
    struct sigaction after {};
    sigaction(SIGUSR1, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(PseudoTerminal, ATerminalOneRowShortGetsANoticeUntilItGrows) {
    winsize short_size{24, 80, 0, 0};
    winsize full_size{25, 80, 0, 0};
    ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &short_size), 0);
    // The console runs on a thread of its own, so that this one can watch a pause and a key wait stand
    // still while the terminal is too small, and send each resize to the console's thread, where ncurses
    // sees it.
    std::atomic<int> step{0};
    std::atomic<int> key{-1};
    TextScreen last;
    std::thread game([&] {
        TerminalConsole console(options());
        draw_menu(console);
        step = 1;
        console.delay_ms(1);
        last = console.screen();
        step = 2;
        key = console.read_key();
        step = 3;
    });
    auto resize = [&](winsize& size) {
        ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &size), 0);
        pthread_kill(game.native_handle(), SIGWINCH);  // what the terminal sends when it is resized
    };
    auto reaches = [&](int wanted) {
        for (int waited = 0; step < wanted && waited < 10000; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return step >= wanted;
    };

    ASSERT_TRUE(reaches(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a pause of 1 ms, many times over
    VtermOracle small(24, 80);
    small.feed(output());
    std::u32string notice;
    for (int column = 29; column < 50; ++column) notice += small.at(11, column).glyph;
    EXPECT_EQ(notice, U"Pääte on liian pieni.");
    EXPECT_EQ(step, 1) << "the pause ran out behind the notice";

    resize(full_size);
    ASSERT_TRUE(reaches(2));
    VtermOracle grown(25, 80);
    grown.feed(output());
    expect_same_picture(grown, last, 0, 0);

    // Shrunk again while the game waits for a key, a key typed meanwhile waits with the game.
    resize(short_size);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    type("k");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(step, 2) << "a key was read behind the notice";
    resize(full_size);
    game.join();
    EXPECT_EQ(key, 'k');
}
