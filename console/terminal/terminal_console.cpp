#include "console/terminal/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "console/cp437.h"

// ---------------------------------------------------------------------------------------------------------
// Signals. A handler can reach nothing but these, so they are the one place with state outside an object;
// a single TerminalConsole owns them while it lives.

namespace {

volatile std::sig_atomic_t break_signal = 0;     // Ctrl+C
volatile std::sig_atomic_t suspend_signal = 0;   // Ctrl+Z
volatile std::sig_atomic_t continue_signal = 0;  // resumed after a stop we did not ask for
volatile std::sig_atomic_t stop_signal = 0;      // SIGTERM, SIGHUP or SIGQUIT: end the game

// What the handler of a crash writes before the process dies: the terminal's reset strings, then the last
// picture, so that even then the terminal is usable and shows what the player saw.
struct CrashRestore {
    int input_fd = -1;
    int output_fd = -1;
    Speaker* speaker = nullptr;
    termios modes{};
    bool have_modes = false;
    std::array<char, 256> reset{};
    std::size_t reset_length = 0;
    // The picture is printed from the screen model itself, by a writer that allocates nothing.
    std::array<char, 160 * 1024> picture{};
    const ScreenRenderer* renderer = nullptr;
    const TextScreen* screen = nullptr;
    volatile std::sig_atomic_t left = 0;
};
CrashRestore crash_restore;

constexpr std::array handled_signals = {SIGINT, SIGTSTP, SIGCONT, SIGTERM, SIGHUP, SIGQUIT,
                                        SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, handled_signals.size()> previous_actions{};
stack_t previous_stack{};
alignas(16) std::array<char, 64 * 1024> crash_stack{};

void write_all(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, bytes, length);
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void on_break(int) { break_signal = 1; }
void on_suspend(int) { suspend_signal = 1; }
void on_continue(int) { continue_signal = 1; }
void on_stop(int sig) { stop_signal = sig; }

void on_crash(int sig) {
    if (crash_restore.speaker) crash_restore.speaker->silence_now();
    if (crash_restore.output_fd >= 0) {
        write_all(crash_restore.output_fd, crash_restore.reset.data(), crash_restore.reset_length);
        if (crash_restore.renderer && crash_restore.screen) {
            std::size_t length = crash_restore.renderer->write_plain(*crash_restore.screen, crash_restore.left,
                                                                     crash_restore.picture.data(), crash_restore.picture.size());
            write_all(crash_restore.output_fd, crash_restore.picture.data(), length);
        }
    }
    if (crash_restore.have_modes) tcsetattr(crash_restore.input_fd, TCSANOW, &crash_restore.modes);
    signal(sig, SIG_DFL);
    raise(sig);
}

void install(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;  // no SA_RESTART: a signal must wake the poll of a pause
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void install_handlers() {
    for (std::size_t i = 0; i < handled_signals.size(); ++i) sigaction(handled_signals[i], nullptr, &previous_actions[i]);
    stack_t stack{};
    stack.ss_sp = crash_stack.data();
    stack.ss_size = crash_stack.size();
    sigaltstack(&stack, &previous_stack);
    // Installed before ncurses starts, so that it leaves these signals to us.
    install(SIGINT, on_break);
    install(SIGTSTP, on_suspend);
    install(SIGCONT, on_continue);
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) install(sig, on_stop);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) install(sig, on_crash, SA_ONSTACK | SA_RESETHAND);
}

void restore_handlers() {
    for (std::size_t i = 0; i < handled_signals.size(); ++i) sigaction(handled_signals[i], &previous_actions[i], nullptr);
    sigaltstack(&previous_stack, nullptr);
}

void append_reset(const char* value) {
    std::size_t length = std::strlen(value);
    if (crash_restore.reset_length + length > crash_restore.reset.size()) return;
    std::memcpy(crash_restore.reset.data() + crash_restore.reset_length, value, length);
    crash_restore.reset_length += length;
}

void append_capability(const char* name) {
    const char* value = tigetstr(name);
    if (value != nullptr && value != reinterpret_cast<const char*>(-1)) append_reset(value);
}

std::int64_t steady_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t steady_ms() { return steady_us() / 1000; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Taking over the terminal and giving it back.

TerminalConsole::TerminalConsole(TerminalOptions options) : options_(options) {
    if (!isatty(options_.input_fd) || !isatty(options_.output_fd))
        throw NoTerminal("the game needs a terminal for its input and output");
    std::setlocale(LC_ALL, "");
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    crash_restore.input_fd = options_.input_fd;
    crash_restore.have_modes = tcgetattr(options_.input_fd, &crash_restore.modes) == 0;
    install_handlers();

    use_tioctl(TRUE);  // the terminal's real size, even where LINES and COLUMNS are exported
    std::FILE* out = fdopen(dup(options_.output_fd), "w");
    std::FILE* in = fdopen(dup(options_.input_fd), "r");
    terminal_ = out && in ? newterm(nullptr, out, in) : nullptr;
    if (!terminal_) {
        if (out) std::fclose(out);
        if (in) std::fclose(in);
        restore_handlers();
        throw NoTerminal("the terminal type is unknown (is TERM set?)");
    }
    input_file_ = in;
    output_file_ = out;
    set_term(terminal_);
    cbreak();  // keys one at a time; Ctrl+C, Ctrl+Z and Ctrl+\ stay signals
    noecho();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);  // the pauses wait in poll(), never inside ncurses
    set_escdelay(25);       // the default second would make Esc feel dead
    curs_set(0);
    if (has_colors()) {
        start_color();
        use_default_colors();
    }
    renderer_ = ScreenRenderer(ScreenRenderer::depth_of_terminal(), utf8);
    renderer_.prepare(stdscr);

    crash_restore.reset_length = 0;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) append_capability(name);
    append_reset("\r\n");

    speaker_ = std::make_unique<Speaker>(options_.sound ? options_.output_fd : -1, options_.sound);
    crash_restore.speaker = speaker_.get();
    crash_restore.renderer = &renderer_;
    crash_restore.screen = &screen();
    crash_restore.output_fd = options_.output_fd;
    if (LINES < TextScreen::rows || COLS < TextScreen::max_columns) {
        // Many terminals open at 80x24, one row short. An xterm-like one may grow when asked; the
        // notice drawn meanwhile says what is needed.
        char grow[32];
        int length = std::snprintf(grow, sizeof grow, "\x1b[8;%d;%dt", std::max(LINES, int{TextScreen::rows}),
                                   std::max(COLS, int{TextScreen::max_columns}));
        write_all(options_.output_fd, grow, static_cast<std::size_t>(length));
    }
    draw(true);
}

TerminalConsole::~TerminalConsole() { restore_terminal(); }

void TerminalConsole::restore_terminal() {
    crash_restore.speaker = nullptr;
    speaker_.reset();  // the tone stops before anything else
    if (terminal_) {
        int left = std::max(0, (COLS - TextScreen::max_columns) / 2);
        endwin();
        // ncurses drew on the alternate screen, which endwin has just put away; the last picture is
        // printed again on the normal screen so that it stays above the shell prompt. As on the PC, the
        // prompt then comes at the game's cursor: below the save message, after the "^C", over the rows
        // the game left empty, and the picture's last line end cannot scroll its top row away.
        std::string picture = renderer_.plain(screen(), left);
        if (picture.ends_with("\r\n")) picture.resize(picture.size() - 2);
        picture += '\r';
        if (int up = TextScreen::rows - screen().cursor_row(); up > 0) picture += "\x1b[" + std::to_string(up) + "A";
        write_all(options_.output_fd, picture.data(), picture.size());
        delscreen(terminal_);
        terminal_ = nullptr;
        std::fclose(static_cast<std::FILE*>(input_file_));
        std::fclose(static_cast<std::FILE*>(output_file_));
    }
    crash_restore.output_fd = -1;
    crash_restore.renderer = nullptr;
    crash_restore.screen = nullptr;
    restore_handlers();
    break_signal = 0;
    suspend_signal = 0;
    continue_signal = 0;
    stop_signal = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Signals, acted on between the game's steps.

void TerminalConsole::handle_signals() {
    if (stop_signal != 0) {
        int sig = stop_signal;
        stop_signal = 0;
        throw ProgramExit{128 + sig, {}};  // unwinds to main; the destructor gives the terminal back
    }
    if (suspend_signal != 0) {
        suspend_signal = 0;
        suspend();
    }
    if (continue_signal != 0) {
        // Stopped and continued from outside: the shell may have set its own terminal modes meanwhile.
        continue_signal = 0;
        reset_prog_mode();
        resized_or_resumed();
    }
}

void TerminalConsole::suspend() {
    speaker_->silence_now();
    endwin();
    // The default action stops the process; the shell's fg continues it right here.
    install(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    install(SIGTSTP, on_suspend);
    continue_signal = 0;
    resized_or_resumed();
    if (tone_hz_ != 0) speaker_->start(tone_hz_, steady_us());
}

void TerminalConsole::resized_or_resumed() {
    // The size may have changed while the game was stopped, when no SIGWINCH reached ncurses.
    winsize size{};
    if (ioctl(options_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS))
        resizeterm(size.ws_row, size.ws_col);
    layout_changed_ = true;
    clearok(curscr, TRUE);
    draw(true);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing.

bool TerminalConsole::blink_visible() const { return steady_ms() / blink_half_period_ms % 2 == 0; }

void TerminalConsole::draw(bool force) {
    if (!terminal_) return;
    bool visible = blink_visible();
    bool changed = force || layout_changed_ || screen().version() != drawn_version_ ||
                   (has_blink_ && visible != drawn_blink_visible_);
    if (!changed) return;
    if (layout_changed_) {
        werase(stdscr);
        renderer_.forget();
        layout_changed_ = false;
    }
    if (LINES < TextScreen::rows || COLS < TextScreen::max_columns) {
        draw_too_small_notice();
    } else {
        int top = (LINES - TextScreen::rows) / 2;
        int left = (COLS - TextScreen::max_columns) / 2;
        has_blink_ = renderer_.draw(stdscr, screen(), top, left, visible);
        if (cursor_visible_) {
            leaveok(stdscr, FALSE);
            wmove(stdscr, top + screen().cursor_row() - 1,
                  left + (screen().cursor_column() - 1) * ScreenRenderer::cell_width(screen()));
        } else {
            leaveok(stdscr, TRUE);
        }
    }
    wnoutrefresh(stdscr);
    doupdate();
    drawn_version_ = screen().version();
    drawn_blink_visible_ = visible;
    crash_restore.left = std::max(0, (COLS - TextScreen::max_columns) / 2);
}

void TerminalConsole::draw_too_small_notice() {
    has_blink_ = false;
    werase(stdscr);
    renderer_.forget();
    char size[64];
    std::snprintf(size, sizeof size, "(%dx%d, needs 80x25)", COLS, LINES);
    const std::string notice[] = {std::string("Pääte on liian pieni."_cp), std::string("Suurenna se: 80x25."),
                                 std::string(size)};
    const Cell colours{' ', 7, 0, false};
    int row = std::max(0, LINES / 2 - 1);
    for (const std::string& line : notice) {
        if (row >= LINES) break;
        std::string_view shown(line.data(), std::min<std::size_t>(line.size(), static_cast<std::size_t>(COLS)));
        renderer_.text(stdscr, row++, std::max(0, (COLS - static_cast<int>(shown.size())) / 2), shown, colours);
    }
}

void TerminalConsole::present() {
    handle_signals();  // a stop with Ctrl+Z is not drawing time
    step_start();
    draw();
}

void TerminalConsole::show_cursor(bool visible) {
    cursor_visible_ = visible;
    if (terminal_) curs_set(visible ? 1 : 0);
    drawn_version_ = ~std::uint64_t{0};  // the cursor's place is drawn with the picture
}

// ---------------------------------------------------------------------------------------------------------
// Waiting and keys.

void TerminalConsole::pump(std::int64_t deadline_us, bool until_key) {
    for (;;) {
        handle_signals();
        if (break_signal != 0) return;
        if (until_key && !decoder_.keys().empty()) return;
        std::int64_t now = steady_us();
        std::int64_t timeout = until_key ? -1 : deadline_us - now;
        if (!until_key && timeout <= 0) return;
        if (has_blink_) {
            std::int64_t to_flip = (blink_half_period_ms - now / 1000 % blink_half_period_ms) * 1000 - now % 1000;
            timeout = timeout < 0 ? to_flip : std::min(timeout, to_flip);
        }
        // To the microsecond: a poll() rounded to whole milliseconds would stretch every pause.
        timespec wake{static_cast<time_t>(timeout / 1000000), static_cast<long>(timeout % 1000000 * 1000)};
        pollfd keyboard{options_.input_fd, POLLIN, 0};
        int ready = ppoll(&keyboard, 1, timeout < 0 ? nullptr : &wake, nullptr);
        if (ready > 0 && (keyboard.revents & POLLIN) == 0) {
            stop_signal = SIGHUP;  // the terminal has gone away
            continue;
        }
        read_keys();  // also after a signal: a resize comes through ncurses as KEY_RESIZE
        draw();
    }
}

void TerminalConsole::read_keys() {
    if (!terminal_) return;
    if (decoder_.read_from(stdscr)) resized_or_resumed();
    if (decoder_.take_break()) break_signal = 1;
}

// A pause counts from the start of the step (the end of the pause before, or the first drawing since a key
// read): the game shows the picture before it waits, and what the terminal takes to draw comes out of the
// pause instead of adding to it.
void TerminalConsole::wait(int ms) {
    std::int64_t from = drawing_since_us_ >= 0 ? drawing_since_us_ : steady_us();
    pump(from + std::int64_t{ms} * 1000, false);
    drawing_since_us_ = -1;
    paused_until_us_ = from + std::int64_t{ms} * 1000;
}

bool TerminalConsole::has_key() {
    handle_signals();
    read_keys();
    return !decoder_.keys().empty();
}

std::uint8_t TerminalConsole::take_key() {
    for (;;) {
        if (!decoder_.keys().empty()) {
            std::uint8_t key = decoder_.keys().front();
            decoder_.keys().pop_front();
            drawing_since_us_ = -1;
            paused_until_us_ = -1;
            return key;
        }
        if (break_signal != 0) return 0;  // the console ends the game as soon as this returns
        pump(0, true);  // no deadline: until a key comes
    }
}

void TerminalConsole::discard_keys() {
    read_keys();
    decoder_.keys().clear();
}

bool TerminalConsole::break_requested() { return break_signal != 0; }

void TerminalConsole::clear_break() { break_signal = 0; }

// ---------------------------------------------------------------------------------------------------------
// Sound and time.

// Where the game's current step began on the steady clock: the end of the pause it follows, when it comes
// straight after one (waking up takes the kernel a little while), else now. A pause counts from there, and
// a tone is stamped with it, so tones, gaps and pauses keep the lengths the game asked for, to the sample,
// however late the game thread wakes.
std::int64_t TerminalConsole::step_start() {
    if (drawing_since_us_ < 0) {
        std::int64_t now = steady_us();
        bool after_pause = paused_until_us_ >= 0 && now - paused_until_us_ < Speaker::latency_us;
        drawing_since_us_ = after_pause ? paused_until_us_ : now;
    }
    return drawing_since_us_;
}

void TerminalConsole::start_tone(int hz) {
    tone_hz_ = hz;
    speaker_->start(hz, step_start());
}

void TerminalConsole::stop_tone() {
    tone_hz_ = 0;
    speaker_->stop(step_start());
}

void TerminalConsole::ring_bell() {
    if (terminal_) beep();
}

ClockReading TerminalConsole::clock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}
