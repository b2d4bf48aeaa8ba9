// What the real game costs on a desktop while nobody plays, side by side with Debian's terminal animations
// in the same pseudo-terminal harness. Each program runs on an 80x25 pseudo-terminal (xterm-256color,
// UTF-8); the harness reads everything it writes and replays it through a terminal emulator (libvterm).
//
// dinopet runs three ways: with no sound device (SDL_AUDIODRIVER=none names no driver), with SDL's dummy
// driver, and with a real PulseAudio server that the benchmark starts for itself as a user daemon with a
// null sink, in a directory of its own, and stops afterwards; the server's CPU is counted too. Then, once,
// the server is stopped in the middle of the hatching, and the hatching's frames must come at the same
// instants as with no device. The peers are tty-clock, cbonsai and moon-buggy, installed here when missing.
// The programs take turns, round after round, so that a slow patch of the machine hits them all.
//
// Figures for each, over a window after a warm-up (dinopet's covers the hatching and the closing of the
// sound device after it): CPU as a share of one core (all threads, from /proc/<pid>/task/*/schedstat),
// CPU per flush (a flush is a burst of output after at least 5 ms of quiet), bytes per second, peak
// resident memory (ru_maxrss), and the bytes against the least a changed-cells-only encoder would send:
// at the end of every flush the emulator's screen is compared with the one before, and only the cells
// that changed are priced (their glyphs in UTF-8, the shortest cursor move or re-sent cells to reach
// them, and the colour changes, the pen carried from cell to cell).
//
// Usage: idle_peers [seconds per run, default 30] [rounds, default 2] [only the runs whose name has this]
//                   [another dinopet to compare]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int rows = 25;
constexpr int columns = 80;

double seconds_between(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// CPU time of every thread of a process so far, in seconds; 0 once it is gone.
double cpu_of(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long ns = 0;
        schedstat >> ns;
        total += static_cast<double>(ns) / 1e9;
    }
    return total;
}

// ---- The least a changed-cells-only encoder sends ------------------------------------------------------

struct Pen {
    VTermColor fg{}, bg{};
    bool bold = false, reverse = false;
};

std::string colour_code(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return foreground ? "39" : "49";
    if (VTERM_COLOR_IS_INDEXED(&c)) {
        int i = c.indexed.idx;
        if (i < 8) return std::to_string((foreground ? 30 : 40) + i);
        if (i < 16) return std::to_string((foreground ? 90 : 100) + i - 8);
        return std::string(foreground ? "38;5;" : "48;5;") + std::to_string(i);
    }
    return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(c.rgb.red) + ";" + std::to_string(c.rgb.green) +
           ";" + std::to_string(c.rgb.blue);
}

bool same_colour(const VTermColor& a, const VTermColor& b) { return vterm_color_is_equal(&a, &b) != 0; }

struct Shown {
    std::uint32_t chars[VTERM_MAX_CHARS_PER_CELL]{};
    Pen pen;
    bool operator==(const Shown& o) const {
        return std::memcmp(chars, o.chars, sizeof chars) == 0 && same_colour(pen.fg, o.pen.fg) &&
               same_colour(pen.bg, o.pen.bg) && pen.bold == o.pen.bold && pen.reverse == o.pen.reverse;
    }
};

std::size_t utf8_length(const std::uint32_t* chars) {
    std::size_t n = 0;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && chars[i] != 0; ++i)
        n += chars[i] < 0x80 ? 1 : chars[i] < 0x800 ? 2 : chars[i] < 0x10000 ? 3 : 4;
    return n == 0 ? 1 : n;  // an empty cell is a blank
}

class ChangedCells {
public:
    ChangedCells() : vt_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vt_)), shown_(rows * columns) {
        vterm_set_utf8(vt_, 1);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
        for (auto& s : shown_) s = cell(0, 0);
    }
    ~ChangedCells() { vterm_free(vt_); }
    ChangedCells(const ChangedCells&) = delete;
    ChangedCells& operator=(const ChangedCells&) = delete;

    void feed(const char* bytes, std::size_t n) { vterm_input_write(vt_, bytes, n); }

    // Prices what changed since the last call and makes it the new picture.
    std::uint64_t flush() {
        std::uint64_t cost = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns;) {
                Shown now = cell(r, c);
                Shown& before = shown_[static_cast<std::size_t>(r * columns + c)];
                if (now == before) {
                    ++c;
                    continue;
                }
                cost += move_to(r, c);
                cost += pen_change(now.pen);
                // A run of the same changed cell is the glyph once and a repeat (ESC [ n b), when shorter.
                int same = 1;
                while (c + same < columns && cell(r, c + same) == now &&
                       !(shown_[static_cast<std::size_t>(r * columns + c + same)] == now))
                    ++same;
                std::uint64_t glyph = utf8_length(now.chars);
                std::uint64_t repeat = same > 1 ? glyph + std::to_string(same - 1).size() + 3 : glyph;
                cost += std::min(glyph * static_cast<std::uint64_t>(same), repeat);
                for (int k = 0; k < same; ++k) shown_[static_cast<std::size_t>(r * columns + c + k)] = now;
                c += same;
                cursor_row_ = r;
                cursor_column_ = c;
            }
        }
        return cost;
    }

private:
    Shown cell(int r, int c) const {
        VTermScreenCell v{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &v);
        Shown s;
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL; ++i) s.chars[i] = v.chars[i];
        if (s.chars[0] == 0) s.chars[0] = ' ';
        s.pen.fg = v.fg;
        s.pen.bg = v.bg;
        s.pen.bold = v.attrs.bold != 0;
        s.pen.reverse = v.attrs.reverse != 0;
        return s;
    }
    // The cursor to (r, c): already there, or the cells between re-sent when that is cheaper (same row,
    // same colours), or a cursor movement.
    std::uint64_t move_to(int r, int c) const {
        if (r == cursor_row_ && c == cursor_column_) return 0;
        std::uint64_t jump = std::to_string(r + 1).size() + std::to_string(c + 1).size() + 4;  // ESC [ r ; c H
        if (r == cursor_row_ && c > cursor_column_) {
            jump = std::min<std::uint64_t>(jump, std::to_string(c - cursor_column_).size() + 3);  // ESC [ n C
            std::uint64_t resend = 0;
            bool same_pen = true;
            for (int x = cursor_column_; x < c; ++x) {
                const Shown& s = shown_[static_cast<std::size_t>(r * columns + x)];
                same_pen = same_pen && s.pen.bold == pen_.bold && s.pen.reverse == pen_.reverse &&
                           same_colour(s.pen.fg, pen_.fg) && same_colour(s.pen.bg, pen_.bg);
                resend += utf8_length(s.chars);
            }
            if (same_pen) jump = std::min(jump, resend);
        }
        return jump;
    }
    std::uint64_t pen_change(const Pen& to) {
        std::vector<std::string> parts;
        if (to.bold != pen_.bold) parts.push_back(to.bold ? "1" : "22");
        if (to.reverse != pen_.reverse) parts.push_back(to.reverse ? "7" : "27");
        if (!same_colour(to.fg, pen_.fg)) parts.push_back(colour_code(to.fg, true));
        if (!same_colour(to.bg, pen_.bg)) parts.push_back(colour_code(to.bg, false));
        pen_ = to;
        if (parts.empty()) return 0;
        std::uint64_t n = 3;  // ESC [ ... m
        for (const std::string& p : parts) n += p.size() + 1;
        return n - 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    std::vector<Shown> shown_;
    Pen pen_ = Shown{}.pen;
    int cursor_row_ = -1, cursor_column_ = -1;
};

// ---- One program on a pseudo-terminal ------------------------------------------------------------------

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::map<std::string, std::string> env;
    double warm_up_s = 3;
    pid_t server = 0;  // a sound server whose CPU is counted with the program's
    double stop_server_at_s = -1;  // stops that server this long after the start
    std::string key;               // typed now and then (moon-buggy waits for a space to drive)
    double key_every_s = 0;
};

Program make_program(std::string name, std::vector<std::string> argv, std::map<std::string, std::string> env = {},
                double warm_up_s = 3) {
    Program p;
    p.name = std::move(name);
    p.argv = std::move(argv);
    p.env = std::move(env);
    p.warm_up_s = warm_up_s;
    return p;
}

struct Result {
    double cpu_share = 0, server_share = 0, cpu_per_flush_ms = 0, bytes_per_s = 0, flushes_per_s = 0;
    double peak_mb = 0, limit_ratio = 0;
    std::vector<double> flush_times_s;  // the start of every flush in the first 8 s, from the first byte
};

Result run(const Program& program, double seconds, const fs::path& directory) {
    int master = -1;
    winsize size{rows, columns, 0, 0};
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) std::exit(1);
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
        for (const auto& [key, value] : program.env) setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : program.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ChangedCells changed;
    Result result;
    auto start = Clock::now();
    auto window_start = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(program.warm_up_s));
    auto end = window_start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    bool in_window = false, server_stopped = false;
    double cpu_before = 0, server_before = 0, cpu_after = 0, server_after = 0;
    std::uint64_t bytes = 0, limit = 0;
    long flushes = 0;
    Clock::time_point last{}, first_byte{};
    bool flush_open = false;
    char buffer[1 << 16];
    auto next_key = start + std::chrono::milliseconds(500);
    for (;;) {
        auto now = Clock::now();
        if (!program.key.empty() && now >= next_key) {
            if (write(master, program.key.data(), program.key.size()) < 0) break;
            next_key = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(program.key_every_s));
        }
        if (!in_window && now >= window_start) {
            in_window = true;
            cpu_before = cpu_of(child);
            if (program.server) server_before = cpu_of(program.server);
        }
        if (now >= end) break;
        if (program.stop_server_at_s >= 0 && !server_stopped && seconds_between(start, now) >= program.stop_server_at_s) {
            kill(program.server, SIGTERM);
            server_stopped = true;
        }
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 2) <= 0) continue;
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        now = Clock::now();
        if (first_byte == Clock::time_point{}) first_byte = now;
        if (now - last >= std::chrono::milliseconds(5)) {
            // A new flush: the one before it is complete.
            if (flush_open) {
                std::uint64_t cost = changed.flush();
                if (in_window) limit += cost;
            }
            if (in_window) ++flushes;
            if (seconds_between(first_byte, now) < 8) result.flush_times_s.push_back(seconds_between(first_byte, now));
            flush_open = true;
        }
        last = now;
        changed.feed(buffer, static_cast<std::size_t>(n));
        if (in_window) bytes += static_cast<std::uint64_t>(n);
    }
    if (flush_open) limit += changed.flush();
    cpu_after = cpu_of(child);
    if (program.server && !server_stopped) server_after = cpu_of(program.server);
    kill(child, SIGTERM);
    // Some programs want a key, or ignore the signal: give them a moment, then end them.
    for (int i = 0; i < 50 && waitpid(child, nullptr, WNOHANG | WNOWAIT) == 0; ++i) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    close(master);

    double wall = seconds;
    result.cpu_share = 100.0 * (cpu_after - cpu_before) / wall;
    result.server_share = program.server && !server_stopped ? 100.0 * (server_after - server_before) / wall : 0;
    result.flushes_per_s = static_cast<double>(flushes) / wall;
    result.cpu_per_flush_ms = flushes > 0 ? 1000.0 * (cpu_after - cpu_before) / static_cast<double>(flushes) : 0;
    result.bytes_per_s = static_cast<double>(bytes) / wall;
    result.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.limit_ratio = limit > 0 ? static_cast<double>(bytes) / static_cast<double>(limit) : 0;
    return result;
}

// ---- The sound server ----------------------------------------------------------------------------------

// Stopped with the benchmark, however it ends.
volatile pid_t server_to_stop = 0;
void stop_server_and_leave(int sig) {
    if (server_to_stop > 0) kill(server_to_stop, SIGTERM);
    signal(sig, SIG_DFL);
    raise(sig);
}

struct SoundServer {
    fs::path home, runtime;
    pid_t pid = 0;

    void start(const fs::path& directory) {
        home = directory / "home";
        runtime = directory / "run";
        fs::create_directories(home / ".config/pulse");
        fs::create_directories(runtime);
        chmod(runtime.c_str(), 0700);
        // Clients never start a server of their own behind the benchmark's back.
        std::ofstream(home / ".config/pulse/client.conf") << "autospawn = no\n";
        pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                   "--load=module-null-sink", "--load=module-native-protocol-unix", static_cast<char*>(nullptr));
            _exit(127);
        }
        server_to_stop = pid;
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, stop_server_and_leave);
        for (int i = 0; i < 100 && !fs::exists(runtime / "pulse/native"); ++i) usleep(50'000);
        usleep(200'000);
    }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = 0;
        server_to_stop = 0;
        fs::remove(runtime / "pulse/native");
    }
    std::map<std::string, std::string> client_env() const {
        return {{"SDL_AUDIODRIVER", "pulseaudio"}, {"HOME", home.string()}, {"XDG_RUNTIME_DIR", runtime.string()}};
    }
};

bool installed(const char* command) {
    std::string check = std::string("command -v ") + command + " >/dev/null 2>&1 || test -x /usr/games/" + command;
    return std::system(check.c_str()) == 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 2;
    std::string dinopet = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "dinopet").string();
    std::string only = argc > 3 ? argv[3] : "";
    std::string other = argc > 4 ? fs::canonical(argv[4]).string() : "";

    // The peers and the sound server come from Debian; installed once, by name.
    if (!installed("tty-clock") || !installed("cbonsai") || !installed("moon-buggy") || !installed("pulseaudio")) {
        std::puts("installing the peers and the sound server (tty-clock cbonsai moon-buggy pulseaudio)");
        const char* install =
            geteuid() == 0
                ? "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq tty-clock cbonsai "
                  "moon-buggy pulseaudio >/dev/null"
                : "sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq tty-clock "
                  "cbonsai moon-buggy pulseaudio >/dev/null";
        if (std::system(install) != 0) return 1;
    }
    setenv("PATH", (std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin") + ":/usr/games").c_str(), 1);

    std::string pattern = (fs::temp_directory_path() / "dinopet-peers-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    fs::path scratch(pattern);
    SoundServer server;
    server.start(scratch / "sound");

    auto games = [&](const std::string& path, const std::string& label) {
        std::vector<Program> list;
        list.push_back(make_program(label + ", no sound device", {path}, {{"SDL_AUDIODRIVER", "none"}}, 12));
        list.push_back(make_program(label + ", SDL dummy driver", {path}, {{"SDL_AUDIODRIVER", "dummy"}}, 12));
        list.push_back(make_program(label + ", PulseAudio", {path}, server.client_env(), 12));
        return list;
    };
    std::vector<Program> programs = games(dinopet, "dinopet");
    if (!other.empty())
        for (Program& p : games(other, "dinopet (compared)")) programs.push_back(p);
    programs.push_back(make_program("tty-clock -s -c", {"tty-clock", "-s", "-c"}));
    programs.push_back(make_program("cbonsai -l -i", {"cbonsai", "-l", "-i"}));
    // Left alone it only shows its title; a space every few seconds starts a drive that ends in a crater.
    Program buggy = make_program("moon-buggy (a space every 3 s)", {"moon-buggy"}, {{"HOME", (scratch / "moon").string()}});
    buggy.key = " ";
    buggy.key_every_s = 3;
    programs.push_back(buggy);
    fs::create_directories(scratch / "moon");
    std::erase_if(programs, [&](const Program& p) { return p.name.find(only) == std::string::npos; });

    std::map<std::string, std::vector<Result>> results;
    for (int round = 1; round <= rounds; ++round) {
        for (Program& p : programs) {
            if (p.name.find("PulseAudio") != std::string::npos) p.server = server.pid;
            fs::path game = scratch / "game";
            fs::remove_all(game);
            fs::create_directories(game);
            std::ofstream(game / "Live.dat", std::ios::binary) << "Ded\r\n";
            std::printf("round %d: %s ...\n", round, p.name.c_str());
            std::fflush(stdout);
            results[p.name].push_back(run(p, seconds, game));
        }
    }

    if (programs.empty()) return 1;
    // The server stopped in the middle of the hatching: its frames must keep their instants.
    Program lost = make_program("dinopet, PulseAudio stopped at 2 s", {dinopet}, server.client_env(), 12);
    lost.server = server.pid;
    lost.stop_server_at_s = 2.0;
    fs::path game = scratch / "game";
    fs::remove_all(game);
    fs::create_directories(game);
    std::ofstream(game / "Live.dat", std::ios::binary) << "Ded\r\n";
    std::printf("%s ...\n", lost.name.c_str());
    Result lost_result = run(lost, seconds, game);
    server.stop();
    fs::remove_all(scratch);

    std::printf("\n%.0f s a run after the warm-up, %d rounds, medians (each round's figure in brackets for CPU)\n\n",
                seconds, rounds);
    std::printf("| Program | CPU, %% of a core | sound server, %% | CPU per flush (ms) | flushes/s | bytes/s | "
                "bytes ÷ changed-cells limit | peak memory (MB) |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Program& p : programs) {
        const std::vector<Result>& r = results[p.name];
        auto pick = [&](double Result::* field) {
            std::vector<double> v;
            for (const Result& x : r) v.push_back(x.*field);
            return median(v);
        };
        std::string each;
        for (const Result& x : r) each += (each.empty() ? "" : ", ") + std::to_string(x.cpu_share).substr(0, 5);
        std::printf("| %s | %.3f (%s) | %s | %.3f | %.1f | %.0f | %.2f | %.1f |\n", p.name.c_str(), pick(&Result::cpu_share),
                    each.c_str(), p.server ? std::to_string(pick(&Result::server_share)).substr(0, 5).c_str() : "",
                    pick(&Result::cpu_per_flush_ms), pick(&Result::flushes_per_s), pick(&Result::bytes_per_s),
                    pick(&Result::limit_ratio), pick(&Result::peak_mb));
    }
    // The hatching's frames against those of the first run with no device.
    const std::vector<double>& quiet = results[programs[0].name].front().flush_times_s;
    const std::vector<double>& lost_times = lost_result.flush_times_s;
    double worst = 0;
    std::size_t compared = 0;
    for (std::size_t i = 0; i < quiet.size() && i < lost_times.size() && i < 9; ++i, ++compared) {
        worst = std::max(worst, std::abs(quiet[i] - lost_times[i]));
        if (std::getenv("DBG")) std::printf("%zu %.4f %.4f\n", i, quiet[i], lost_times[i]);
    }
    // The hatching's nine frames up to the blinking baby: blinking keeps the phase of the wall clock, not
    // of the game's start.
    std::printf("\nPulseAudio stopped 2 s into the hatching: the game went on at %.3f %% of a core; the hatching's "
                "first %zu frames came within %.1f ms of those with no device\n",
                lost_result.cpu_share, compared, 1000.0 * worst);
}
