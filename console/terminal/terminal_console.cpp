#include "console/terminal/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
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
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "console/cp437.h"
#include "console/terminal/terminal_type.h"

// ---------------------------------------------------------------------------------------------------------
// Signals. A handler can reach nothing but these, so they are the one place with state outside an object;
// a single TerminalConsole owns them while it lives.

namespace {

volatile std::sig_atomic_t break_signal = 0;     // Ctrl+C
volatile std::sig_atomic_t suspend_signal = 0;   // Ctrl+Z
volatile std::sig_atomic_t continue_signal = 0;  // resumed after a stop we did not ask for
volatile std::sig_atomic_t stop_signal = 0;      // SIGTERM, SIGHUP or SIGQUIT: end the game
volatile std::sig_atomic_t ending_signal = 0;    // the first of them, kept until the very end

// The game acts on a stop at its next step; one whose output is blocked (a terminal that takes nothing
// more, output stopped from outside) takes no step. After this grace the handler of SIGALRM ends it.
constexpr unsigned stop_grace_seconds = 1;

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

// Every signal the console takes over while it lives, with what was there before.
std::array<bool, NSIG> taken{};
std::array<struct sigaction, NSIG> previous_actions{};
bool alarm_ignored_before = false;
sigset_t sent_signals;  // those that come from outside, not from a fault of the thread itself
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

// From a handler, to a terminal that may take nothing (stopped, or no one reading it): what it takes
// within half a second, never blocking. The descriptor's flags are shared with the shell and go back.
void write_patiently(int fd, const char* bytes, std::size_t length) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return;
    for (int waits = 0; length > 0 && waits < 10;) {
        ssize_t n = write(fd, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            break;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            poll(&out, 1, 50);
            ++waits;
        }
    }
    fcntl(fd, F_SETFL, flags);
}

// The terminal's reset strings, the last picture and the line discipline, as far as the terminal takes
// them: even a game that ends in a handler leaves a usable terminal that shows what the player saw.
void restore_from_handler() {
    if (crash_restore.speaker) crash_restore.speaker->silence_now();
    if (crash_restore.output_fd >= 0) {
        write_patiently(crash_restore.output_fd, crash_restore.reset.data(), crash_restore.reset_length);
        if (crash_restore.renderer && crash_restore.screen) {
            std::size_t length = crash_restore.renderer->write_plain(*crash_restore.screen, crash_restore.left,
                                                                     crash_restore.picture.data(), crash_restore.picture.size());
            write_patiently(crash_restore.output_fd, crash_restore.picture.data(), length);
        }
    }
    if (crash_restore.have_modes) tcsetattr(crash_restore.input_fd, TCSANOW, &crash_restore.modes);
}

void on_break(int) { break_signal = 1; }
void on_suspend(int) { suspend_signal = 1; }
void on_continue(int) { continue_signal = 1; }
void on_stop(int sig) {
    stop_signal = sig;
    if (ending_signal == 0) {
        ending_signal = sig;
        alarm(stop_grace_seconds);
    }
}

// A crash, or any other signal whose default ends the program: the terminal first, then the signal's
// own end.
void on_fatal(int sig) {
    restore_from_handler();
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_alarm(int sig) {
    if (ending_signal != 0) {  // the stop's grace is over
        restore_from_handler();
        _exit(128 + ending_signal);
    }
    if (!alarm_ignored_before) on_fatal(sig);
}

void install(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;  // no SA_RESTART: a signal must wake the poll of a pause
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void take(int sig, void (*handler)(int), int flags = 0) {
    auto at = static_cast<std::size_t>(sig);
    sigaction(sig, nullptr, &previous_actions[at]);
    taken[at] = true;
    install(sig, handler, flags);
    sigaddset(&sent_signals, sig);
}

// A signal whose default ends the program; one that was ignored when the game started would not have
// ended it, and stays ignored.
void take_fatal(int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (now.sa_handler != SIG_IGN) take(sig, on_fatal, SA_ONSTACK | SA_RESETHAND);
}

void install_handlers() {
    sigemptyset(&sent_signals);
    stack_t stack{};
    stack.ss_sp = crash_stack.data();
    stack.ss_size = crash_stack.size();
    sigaltstack(&stack, &previous_stack);
    // Installed before ncurses starts, so that it leaves these signals to us.
    take(SIGINT, on_break);
    take(SIGTSTP, on_suspend);
    take(SIGCONT, on_continue);
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) take(sig, on_stop);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        take(sig, on_fatal, SA_ONSTACK | SA_RESETHAND);
        sigdelset(&sent_signals, sig);
    }
    for (int sig : {SIGTRAP, SIGSYS, SIGUSR1, SIGUSR2, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
                    SIGSTKFLT, SIGPWR})
        take_fatal(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take_fatal(sig);
    take(SIGALRM, on_alarm, SA_ONSTACK);  // the stop's grace runs on it, even where it was ignored
    alarm_ignored_before = previous_actions[SIGALRM].sa_handler == SIG_IGN;
}

void restore_handlers() {
    alarm(0);
    ending_signal = 0;
    for (int sig = 1; sig < NSIG; ++sig) {
        auto at = static_cast<std::size_t>(sig);
        if (taken[at]) sigaction(sig, &previous_actions[at], nullptr);
        taken[at] = false;
    }
    sigaltstack(&previous_stack, nullptr);
}

// Threads started while one lives (the sound's) block every signal sent to the game, so that each reaches
// the game's own thread: a handler there ends the game between its writes, never while the game thread
// goes on drawing over the restored terminal.
class SentSignalsBlocked {
public:
    SentSignalsBlocked() { pthread_sigmask(SIG_BLOCK, &sent_signals, &saved_); }
    ~SentSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    SentSignalsBlocked(const SentSignalsBlocked&) = delete;
    SentSignalsBlocked& operator=(const SentSignalsBlocked&) = delete;

private:
    sigset_t saved_;
};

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

// Bracketed paste: the terminal marks pasted text, so that the key decoder can drop it. A paste of a
// few hundred characters would otherwise be typed into the menu, each wrong key costing its beep.
constexpr std::string_view paste_marking_on = "\x1b[?2004h";
constexpr std::string_view paste_marking_off = "\x1b[?2004l";

void write_all(int fd, std::string_view bytes) { write_all(fd, bytes.data(), bytes.size()); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Taking over the terminal and giving it back.

namespace {

// Ctrl+S and Ctrl+Q are keys (19 and 17), as on the PC: left to the terminal's flow control, a Ctrl+S
// would freeze the picture until a Ctrl+Q. Ctrl+\ is a key too (28), not a quit that saves nothing.
// Ctrl+C (the break) and Ctrl+Z (suspend) stay signals. ncurses keeps these modes as the program's, for
// a resume, and gives back the shell's at the end.
void keys_not_flow_control(int input_fd) {
    termios modes{};
    if (tcgetattr(input_fd, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    if (tcsetattr(input_fd, TCSANOW, &modes) == 0) def_prog_mode();
}

// A terminal that has gone away (its window closed, the connection lost) without a SIGHUP reaching the
// game, as when it was started with setsid or from a shell that ignores hang-ups: the keyboard reports a
// hang-up or an error, or says it has input that a read would find at its end. Ctrl+C and Ctrl+Z empty
// the queue as they come, between the poll and the look at it, so an empty queue is looked at twice.
bool keyboard_gone(int input_fd, short revents) {
    constexpr short hung_up = POLLHUP | POLLERR | POLLNVAL;
    for (int look = 1;; ++look) {
        if ((revents & hung_up) != 0) return true;
        if ((revents & POLLIN) == 0) return false;
        int waiting = 0;
        if (ioctl(input_fd, FIONREAD, &waiting) != 0) return true;
        if (waiting > 0) return false;
        if (look == 2) return true;
        pollfd again{input_fd, POLLIN, 0};
        revents = poll(&again, 1, 0) > 0 ? again.revents : 0;
    }
}

}  // namespace

TerminalConsole::TerminalConsole(TerminalOptions options) : options_(options) {
    if (!isatty(options_.input_fd) || !isatty(options_.output_fd))
        throw NoTerminal("the game needs a terminal for its input and output");
    std::setlocale(LC_ALL, "");
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (terminal_type(options_.output_fd) == TerminalType::cannot_place_cursor) {
        const char* type = std::getenv("TERM");
        throw NoTerminal(std::string("the terminal type \"") + (type ? type : "") +
                         "\" cannot move the cursor; the game needs one that can (such as xterm-256color)");
    }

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
    cbreak();  // keys one at a time; Ctrl+C and Ctrl+Z stay signals
    noecho();
    keys_not_flow_control(options_.input_fd);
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
    append_reset(paste_marking_off.data());
    append_reset("\r\n");
    crash_restore.output_fd = options_.output_fd;  // from here on a handler can give the terminal back

    {
        SentSignalsBlocked for_the_game_thread;
        speaker_ = std::make_unique<Speaker>(options_.sound ? options_.output_fd : -1, options_.sound);
    }
    crash_restore.speaker = speaker_.get();
    crash_restore.renderer = &renderer_;
    crash_restore.screen = &screen();
    if (LINES < TextScreen::rows || COLS < TextScreen::max_columns) {
        // Many terminals open at 80x24, one row short. An xterm-like one may grow when asked; the
        // notice drawn meanwhile says what is needed.
        char grow[32];
        int length = std::snprintf(grow, sizeof grow, "\x1b[8;%d;%dt", std::max(LINES, int{TextScreen::rows}),
                                   std::max(COLS, int{TextScreen::max_columns}));
        write_all(options_.output_fd, grow, static_cast<std::size_t>(length));
    }
    write_all(options_.output_fd, paste_marking_on);
    draw(true);
}

TerminalConsole::~TerminalConsole() { restore_terminal(); }

void TerminalConsole::restore_terminal() {
    crash_restore.speaker = nullptr;
    speaker_.reset();  // the tone stops before anything else
    if (terminal_) {
        int left = std::max(0, (COLS - TextScreen::max_columns) / 2);
        endwin();
        write_all(options_.output_fd, paste_marking_off);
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
        write_all(options_.output_fd, paste_marking_on);
        resized_or_resumed();
    }
}

void TerminalConsole::suspend() {
    speaker_->silence_now();
    endwin();
    write_all(options_.output_fd, paste_marking_off);
    // The default action stops the process; the shell's fg continues it right here.
    install(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    install(SIGTSTP, on_suspend);
    continue_signal = 0;
    write_all(options_.output_fd, paste_marking_on);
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

bool TerminalConsole::too_small() const { return LINES < TextScreen::rows || COLS < TextScreen::max_columns; }

void TerminalConsole::pump(std::int64_t deadline_us, bool until_key) {
    read_keys();  // a resize while the game drew is seen now, not at the end of the wait
    // While the terminal is too small for the picture the game stands still behind the notice: the wait
    // neither ends nor runs down, and the time it stood is added to the deadline.
    std::int64_t small_since = -1;
    for (;;) {
        handle_signals();
        if (break_signal != 0) return;
        std::int64_t now = steady_us();
        if (too_small() && small_since < 0) {
            small_since = now;
            if (tone_hz_ != 0) speaker_->stop(now);
        } else if (!too_small() && small_since >= 0) {
            deadline_us += now - small_since;
            small_since = -1;
            if (tone_hz_ != 0) speaker_->start(tone_hz_, now);
        }
        bool standing = small_since >= 0;
        if (!standing && until_key && !decoder_.keys().empty()) return;
        std::int64_t timeout = standing || until_key ? -1 : deadline_us - now;
        if (!standing && !until_key && timeout <= 0) return;
        if (has_blink_) {
            std::int64_t to_flip = (blink_half_period_ms - now / 1000 % blink_half_period_ms) * 1000 - now % 1000;
            timeout = timeout < 0 ? to_flip : std::min(timeout, to_flip);
        }
        // To the microsecond: a poll() rounded to whole milliseconds would stretch every pause.
        timespec wake{static_cast<time_t>(timeout / 1000000), static_cast<long>(timeout % 1000000 * 1000)};
        pollfd keyboard{options_.input_fd, POLLIN, 0};
        int ready = ppoll(&keyboard, 1, timeout < 0 ? nullptr : &wake, nullptr);
        if (ready > 0 && keyboard_gone(options_.input_fd, keyboard.revents)) {
            stop_signal = SIGHUP;  // ends the game as the terminal's own SIGHUP would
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
    if (too_small()) pump(steady_us(), false);  // stands until the picture can be seen again
    return !decoder_.keys().empty();
}

std::uint8_t TerminalConsole::take_key() {
    for (;;) {
        if (!decoder_.keys().empty() && !too_small()) {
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
