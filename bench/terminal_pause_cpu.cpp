// How much CPU a long pause costs in the terminal console: a 10-second delay_ms on a pseudo-terminal,
// once with a still picture and once with blinking cells (repainted every 270 ms). The figure is the
// console thread's CPU time against the wall time; a second thread plays the terminal, reading the output.
// The whole process's figure adds that thread and, with --sound, the audio threads.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "console/cp437.h"
#include "console/terminal/terminal_console.h"

namespace {

double cpu_seconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void draw_idle_screen(Console& console, bool blinking) {
    console.text_mode(3);
    console.text_background(1);
    console.clear_screen();
    console.text_color(10);
    for (int row = 18; row <= 25; ++row) {
        console.goto_xy(1, row);
        for (int i = 0; i < (row == 25 ? 79 : 80); ++i) console.write_text("▓"_cp);
    }
    console.text_color(6);
    console.goto_xy(30, 10);
    console.write_text("▄██▀▀██▄"_cp);
    if (blinking) {
        console.goto_xy(1, 1);
        console.text_color(132);
        console.write_text(" MAYDEY MAYDAY MAYDAY!!"_cp);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --sound gives the console a speaker as the game does; with no tone it never opens the device.
    bool sound = argc > 1 && std::string_view(argv[1]) == "--sound";
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    int master = -1;
    int slave = -1;
    winsize size{25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return 1;
    std::atomic<bool> done{false};
    std::thread terminal([&] {
        char buffer[4096];
        pollfd p{master, POLLIN, 0};
        while (!done)
            if (poll(&p, 1, 100) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
    });
    {
        TerminalConsole console({slave, slave, sound});
        for (bool blinking : {false, true}) {
            draw_idle_screen(console, blinking);
            console.delay_ms(300);
            auto start = std::chrono::steady_clock::now();
            double thread_before = cpu_seconds(RUSAGE_THREAD);
            double process_before = cpu_seconds(RUSAGE_SELF);
            console.delay_ms(10000);
            double cpu = cpu_seconds(RUSAGE_THREAD) - thread_before;
            double process = cpu_seconds(RUSAGE_SELF) - process_before;
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("10 s pause, %s%s: wall %.3f s, console thread CPU %.4f s = %.3f %% of one core, "
                        "whole process %.3f %%\n",
                        blinking ? "blinking cells" : "still picture", sound ? ", with the speaker (no tone: device closed)" : "", wall, cpu,
                        100.0 * cpu / wall, 100.0 * process / wall);
        }
    }
    done = true;
    terminal.join();
    close(slave);
    close(master);
}
