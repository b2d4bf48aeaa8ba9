// The real dinopet in a pseudo-terminal, ended every way a game can end: the terminal's modes afterwards
// must be those it had before. The line discipline is compared through termios; what the game switched
// with escape sequences (the alternate screen, the hidden cursor, the keypad and cursor-key modes, the
// colours) is read from a terminal emulator fed everything the game wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/terminal/real_game.h"

namespace {

// What a terminal emulator is left in: fed the whole output, it is asked for its modes.
class EmulatorModes {
public:
    EmulatorModes(int rows, int columns) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* self) {
            auto* modes = static_cast<EmulatorModes*>(self);
            if (prop == VTERM_PROP_CURSORVISIBLE) modes->cursor_visible = value->boolean != 0;
            if (prop == VTERM_PROP_ALTSCREEN) modes->alternate_screen = value->boolean != 0;
            return 1;
        };
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~EmulatorModes() { vterm_free(vt_); }
    EmulatorModes(const EmulatorModes&) = delete;
    EmulatorModes& operator=(const EmulatorModes&) = delete;

    void feed(std::string_view bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        drain();
    }

    // What the terminal sends for a key: it tells the cursor-key and keypad modes.
    std::string sends(VTermKey key) {
        drain();
        vterm_keyboard_key(vt_, key, VTERM_MOD_NONE);
        return drain();
    }

    // The pen the shell's prompt would be written with is the terminal's plain one.
    bool plain_pen() const {
        VTermState* state = vterm_obtain_state(vt_);
        VTermValue v{};
        for (VTermAttr attr : {VTERM_ATTR_BOLD, VTERM_ATTR_ITALIC, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
            vterm_state_get_penattr(state, attr, &v);
            if (v.boolean) return false;
        }
        vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &v);
        if (v.number != 0) return false;
        vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
        if (!VTERM_COLOR_IS_DEFAULT_FG(&v.color)) return false;
        vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
        return VTERM_COLOR_IS_DEFAULT_BG(&v.color);
    }

    // The whole screen as text, rows joined by line ends.
    std::string text() const {
        std::string all;
        int rows = 0, columns = 0;
        vterm_get_size(vt_, &rows, &columns);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
                char32_t c = cell.chars[0];
                all += c > 0 && c < 128 ? static_cast<char>(c) : ' ';
            }
            all += '\n';
        }
        return all;
    }

    bool cursor_visible = true;
    bool alternate_screen = false;

private:
    std::string drain() {
        std::string out;
        char buffer[256];
        for (std::size_t n; (n = vterm_output_read(vt_, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
        return out;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
};

std::string flags_of(const termios& t) {
    char text[160];
    std::snprintf(text, sizeof text, "iflag %#x oflag %#x cflag %#x lflag %#x", t.c_iflag, t.c_oflag, t.c_cflag,
                  t.c_lflag);
    std::string all = text;
    for (int i = 0; i < NCCS; ++i) all += " " + std::to_string(t.c_cc[i]);
    return all + " speed " + std::to_string(cfgetospeed(&t));
}

// The game in a terminal of its own, and what it takes to tell that the terminal came back as it was.
class RealGame : public GameInTerminal {
protected:
    // The game has taken the terminal over and drawn its first picture.
    void wait_for_game() {
        ASSERT_TRUE(read_until([&] {
            std::size_t taken_over = output_.find("\x1b[?1049h");
            return taken_over != std::string::npos && output_.find("\x1b[2J", taken_over) != std::string::npos;
        })) << "the game never took the terminal over";
        ASSERT_EQ(tcgetattr(slave_, &during_), 0);
    }

    // The terminal as the game found it: the line discipline and every mode the game switches.
    void expect_terminal_restored(bool saw_game_modes = true) {
        termios after{};
        ASSERT_EQ(tcgetattr(slave_, &after), 0);
        EXPECT_EQ(flags_of(after), flags_of(before_));
        if (saw_game_modes) {
            EXPECT_NE(flags_of(during_), flags_of(before_)) << "the game never changed the modes";
        }
        EmulatorModes emulator(rows, columns);
        emulator.feed(output_);
        EXPECT_FALSE(emulator.alternate_screen) << "still on the alternate screen";
        EXPECT_TRUE(emulator.cursor_visible) << "the cursor stays hidden";
        EXPECT_EQ(emulator.sends(VTERM_KEY_UP), "\x1b[A") << "cursor keys left in application mode";
        EXPECT_EQ(emulator.sends(VTERM_KEY_KP_5), "5") << "the keypad left in application mode";
        EXPECT_TRUE(emulator.plain_pen()) << "the prompt would come in the game's colours";
        std::size_t paste_on = output_.rfind("\x1b[?2004h");
        if (paste_on != std::string::npos) {
            EXPECT_NE(output_.find("\x1b[?2004l", paste_on), std::string::npos) << "bracketed paste left on";
        }
        normal_screen_ = emulator.text();
    }

    // The screen as the terminal emulator shows it now, non-ASCII characters as blanks.
    std::string screen_text() const {
        EmulatorModes emulator(rows, columns);
        emulator.feed(output_);
        return emulator.text();
    }
    bool shows(std::string_view text) const { return screen_text().find(text) != std::string::npos; }

    termios during_{};
    std::string normal_screen_;
};

TEST_F(RealGame, SaveAndExitGivesTheTerminalBack) {
    save_pet(healthy_pet());
    start();
    wait_for_game();
    type("x99");  // a key to leave the idle screen, then menu item 9 confirmed
    EXPECT_EQ(wait_for_end(), 0);
    expect_terminal_restored();
    EXPECT_NE(normal_screen_.find("Tilanteesi on tallennettu"), std::string::npos) << normal_screen_;
    EXPECT_EQ(read_file("Live.dat"), "Live\r\n");
}

TEST_F(RealGame, DeathGivesTheTerminalBack) {
    PetRecord starving = healthy_pet();
    starving.satiety = 2;  // dies at the first tick
    save_pet(starving);
    start();
    wait_for_game();
    type("\r\r");  // the two Enters the cross waits for
    EXPECT_EQ(wait_for_end(), 0);
    expect_terminal_restored();
    EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
}

TEST_F(RealGame, ComingOfAgeGivesTheTerminalBack) {
    PetRecord grown = healthy_pet();
    grown.age = 18;  // the farewell letter comes at once
    save_pet(grown);
    start();
    wait_for_game();
    type("x\r\r");  // a key for the letter, then the cross's two Enters
    EXPECT_EQ(wait_for_end(), 0);
    expect_terminal_restored();
    EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
}

TEST_F(RealGame, CtrlCGivesTheTerminalBack) {
    save_pet(healthy_pet());
    start();
    wait_for_game();
    type("\x03");  // the terminal makes it a SIGINT for the game
    EXPECT_EQ(wait_for_end(), 255);
    expect_terminal_restored();
    EXPECT_NE(normal_screen_.find("^C"), std::string::npos) << normal_screen_;
}

TEST_F(RealGame, SigtermAndSighupGiveTheTerminalBack) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        save_pet(healthy_pet());
        start();
        wait_for_game();
        kill(pid_, sig);
        EXPECT_EQ(wait_for_end(), 128 + sig);
        expect_terminal_restored();
        close_terminal();
    }
}

TEST_F(RealGame, EveryOtherSignalThatEndsTheGameGivesTheTerminalBackFirst) {
    for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                    SIGSTKFLT, SIGSYS, SIGTRAP, SIGRTMIN, SIGRTMIN + 7, SIGRTMAX}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        save_pet(healthy_pet());
        start();
        wait_for_game();
        kill(pid_, sig);
        EXPECT_EQ(wait_for_end(), 1000 + sig) << "not ended by the signal itself";
        expect_terminal_restored();
        close_terminal();
    }
}

// The system call a process is blocked in, by number, or -1.
long blocked_in(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long call = -1;
    in >> call;
    return call;
}

TEST_F(RealGame, SigtermEndsAGameWhoseOutputIsStopped) {
    save_pet(healthy_pet());
    start();
    wait_for_game();
    ASSERT_EQ(tcflow(slave_, TCOOFF), 0);  // as flow control from outside would: the terminal takes nothing
    const auto give_up = Clock::now() + patience;
    while (blocked_in(pid_) != SYS_write && Clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(blocked_in(pid_), SYS_write) << "the game never blocked in its drawing";
    kill(pid_, SIGTERM);
    EXPECT_EQ(wait_for_end(), 128 + SIGTERM);
    termios after{};
    ASSERT_EQ(tcgetattr(slave_, &after), 0);
    EXPECT_EQ(flags_of(after), flags_of(before_));
    tcflow(slave_, TCOON);
}

TEST_F(RealGame, CtrlSCtrlQAndCtrlBackslashAreKeysAndCtrlZStillSuspends) {
    save_pet(healthy_pet());
    start();
    wait_for_game();
    type("\x13");  // Ctrl+S: a key like any other, which leaves the idle screen for the menu
    ASSERT_TRUE(read_until([&] { return shows("R U O K I"); })) << "Ctrl+S never reached the game";
    type("\x11\x1c");  // Ctrl+Q and Ctrl+\\: no menu choice, so the menu waits on
    // Ctrl+Z: the game gives the terminal back until it is continued (here at once: no shell stops it).
    // The terminal throws away output not yet read as it sends the signal, which can take the game's
    // first bytes after it too; a second Ctrl+Z then shows it.
    bool suspended = false;
    for (int tries = 0; tries < 5 && !suspended; ++tries) {
        const std::size_t before_suspend = output_.size();
        type("\x1a");
        const auto give_up = Clock::now() + std::chrono::seconds(3);
        suspended = read_until([&] {
            std::size_t away = output_.find("\x1b[?1049l", before_suspend);
            return Clock::now() > give_up ||
                   (away != std::string::npos && output_.find("\x1b[?1049h", away) != std::string::npos);
        }) && Clock::now() <= give_up;
    }
    ASSERT_TRUE(suspended) << "Ctrl+Z did not suspend the game";
    type("99");
    EXPECT_EQ(wait_for_end(), 0);
    expect_terminal_restored();
    EXPECT_EQ(read_file("Live.dat"), "Live\r\n");
}

TEST_F(RealGame, ATerminalGoneWithoutASighupEndsTheGameWhateverItWaitsFor) {
    PetRecord starving = healthy_pet();
    starving.satiety = 2;  // dies at the first tick
    struct Case {
        const char* what;
        PetRecord pet;
        std::string keys;
        std::function<bool()> waiting;
    };
    const Case cases[] = {
        {"a pause of the idle screen", healthy_pet(), "", [] { return true; }},
        {"the menu's key read", healthy_pet(), "x", [&] { return shows("R U O K I"); }},
        {"the death screen's line read", starving, "", [&] { return read_file("Live.dat") == "Ded\r\n"; }},
    };
    GameStart without_controlling_terminal;
    without_controlling_terminal.controlling_terminal = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save_pet(c.pet);
        start(without_controlling_terminal);
        wait_for_game();
        type(c.keys);
        ASSERT_TRUE(read_until(c.waiting));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well into its wait
        close(master_);  // the terminal window closes
        master_ = -1;
        const auto closed = Clock::now();
        EXPECT_EQ(wait_for_end(), 128 + SIGHUP);
        std::printf("%s: gone %lld ms after its terminal\n", c.what,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed).count()));
        close_terminal();
    }
}

TEST_F(RealGame, TheRunTimeErrorReportGivesTheTerminalBack) {
    // No Live.dat: the start-up cannot read the life status.
    start();
    EXPECT_EQ(wait_for_end(), 2);
    expect_terminal_restored(false);
    EXPECT_NE(normal_screen_.find("Runtime error 002 at "), std::string::npos) << normal_screen_;
}

}  // namespace
