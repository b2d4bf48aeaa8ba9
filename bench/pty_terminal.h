// What the terminal benchmarks share: a pseudo-terminal of 80x25 for xterm-256color in UTF-8, with a
// thread on the far side that plays the terminal. It reads and counts everything written, can type keys,
// and lets a benchmark mark the moments between two flushes.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

class PtyTerminal {
public:
    PtyTerminal() {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
        winsize size{25, 80, 0, 0};
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
        reader_ = std::thread([this] { drain(); });
    }
    ~PtyTerminal() {
        done_ = true;
        reader_.join();
        close(slave_);
        close(master_);
    }
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // The game's side.
    int slave() const { return slave_; }
    // Types bytes as the player would.
    void type(std::string_view keys) const {
        for (std::size_t done = 0; done < keys.size();) {
            ssize_t n = write(master_, keys.data() + done, keys.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    // Bytes the game has written so far. Exact once the game has flushed and a short settle has passed.
    std::uint64_t bytes() const { return bytes_; }
    std::uint64_t settled_bytes() const {
        std::uint64_t before;
        do {
            before = bytes_;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (bytes_ != before);
        return before;
    }

private:
    void drain() {
        char buffer[1 << 16];
        pollfd p{master_, POLLIN, 0};
        while (!done_) {
            if (poll(&p, 1, 50) <= 0) continue;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes_ += static_cast<std::uint64_t>(n);
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> done_{false};
    std::atomic<std::uint64_t> bytes_{0};
    std::thread reader_;
};

inline double cpu_seconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
