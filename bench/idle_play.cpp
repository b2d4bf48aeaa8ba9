// What the real game costs while nobody plays: the dinopet program started on a pseudo-terminal
// (80x25, xterm-256color, UTF-8) in a scratch directory whose Live.dat says "Ded", so that a new pet
// hatches and then walks the idle screen; no key is pressed. After the run it is ended with SIGTERM.
//
// Figures: the program's CPU time as a share of one core, the bytes it wrote to the terminal per second
// against a full repaint at every flush, and its peak resident memory. A flush is a burst of output
// after at least 5 ms of quiet; a full repaint is the size of the console's own repaint of the idle
// screen, measured by sending the program SIGCONT at the end of the run.
//
// Usage: idle_play [seconds, default 60] [path of dinopet]. The sound device is whatever SDL_AUDIODRIVER
// selects: SDL_AUDIODRIVER=none (no such driver) keeps it closed, =dummy plays into nowhere in real time
// while tones sound (the speaker closes the device after a few seconds of silence).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Reading {
    std::uint64_t bytes = 0;
    long flushes = 0;
};

// Reads what the program writes for `seconds`, counting bytes and bursts.
Reading read_for(int master, double seconds, Reading so_far = {}) {
    using clock = std::chrono::steady_clock;
    auto end = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    auto last = clock::time_point{};
    char buffer[1 << 16];
    for (;;) {
        auto now = clock::now();
        if (now >= end) break;
        int timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1;
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) continue;
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        now = clock::now();
        if (now - last >= std::chrono::milliseconds(5)) ++so_far.flushes;
        last = now;
        so_far.bytes += static_cast<std::uint64_t>(n);
    }
    return so_far;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    namespace fs = std::filesystem;
    std::string program = argc > 2 ? std::string(argv[2])
                                   : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "dinopet").string();
    std::string pattern = (fs::temp_directory_path() / "dinopet-idle-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    std::ofstream(fs::path(pattern) / "Live.dat", std::ios::binary) << "Ded\r\n";

    int master = -1;
    winsize size{25, 80, 0, 0};
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return 1;
    if (child == 0) {
        if (chdir(pattern.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    auto start = std::chrono::steady_clock::now();
    Reading run = read_for(master, seconds);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The program's CPU time so far, all its threads (the audio thread too), in nanoseconds, before the
    // repaints below.
    double cpu = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(child) + "/task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long on_cpu_ns = 0;
        schedstat >> on_cpu_ns;
        cpu += static_cast<double>(on_cpu_ns) / 1e9;
    }
    // A full repaint: continued after a stop it did not ask for, the console sends the whole screen again.
    // The median of three, in case a walking step fell into one.
    std::uint64_t repaints[3];
    for (std::uint64_t& bytes : repaints) {
        read_for(master, 0.3);
        kill(child, SIGCONT);
        bytes = read_for(master, 0.03).bytes;
    }
    std::sort(std::begin(repaints), std::end(repaints));
    Reading repaint{repaints[1], 1};
    kill(child, SIGTERM);
    read_for(master, 1.0);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    close(master);
    fs::remove_all(pattern);

    double bytes_per_second = static_cast<double>(run.bytes) / wall;
    double full_per_second = static_cast<double>(repaint.bytes) * static_cast<double>(run.flushes) / wall;
    std::printf("%.1f s of idle play from a new game (SDL_AUDIODRIVER=%s)\n", wall,
                std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "(unset)");
    std::printf("CPU time %.2f s = %.3f %% of one core (goal under 0.5 %%)\n", cpu, 100.0 * cpu / wall);
    std::printf("terminal output %.0f bytes/s in %ld flushes (%.1f a second); a full repaint is %llu bytes, "
                "%.0f bytes/s at every flush: %.1f %% of that (goal under 10 %%)\n",
                bytes_per_second, run.flushes, static_cast<double>(run.flushes) / wall,
                static_cast<unsigned long long>(repaint.bytes), full_per_second,
                100.0 * bytes_per_second / full_per_second);
    std::printf("peak resident memory %.1f MB (goal under 16 MB); exit status %d\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
