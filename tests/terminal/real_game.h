// The real dinopet program on the slave side of a pseudo-terminal of its own, started the way a shell
// starts it: a fixture that starts it, types to it, reads all it writes and waits for its end, and kills
// it if a test leaves it running. Also the healthy pet the terminal tests start it with.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "core/pet_record.h"
#include "core/save_files.h"
#include "tests/temp_directory.h"

// A pet in the middle of its life and in good health; a test changes what its case needs.
inline PetRecord healthy_pet() {
    PetRecord p;
    p.age = 6;
    p.weight = 70;
    p.satiety = 12;
    p.happiness = 12;
    p.discipline = 12;
    p.cleanliness = 12;
    p.days = 3;
    return p;
}

struct GameStart {
    // Without a controlling terminal (started with setsid, say), no SIGHUP reaches the game when its
    // terminal goes away.
    bool controlling_terminal = true;
    // Standard error to a pipe of its own, read into errors_ once the game has ended.
    bool errors_apart = false;
    std::string term = "xterm-256color";
    std::string terminfo;  // a TERMINFO directory, if not empty
};

class GameInTerminal : public InTempDirectory {
protected:
    using Clock = std::chrono::steady_clock;

    static constexpr int rows = 30;
    static constexpr int columns = 100;
    // Everything here ends within a few seconds; this only keeps a broken game from hanging the suite.
    static constexpr auto patience = std::chrono::seconds(30);

    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close_terminal();
        InTempDirectory::TearDown();
    }

    // The game as the session leader of a new session.
    void start(const GameStart& how = {}) {
        winsize size{rows, columns, 0, 0};
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
        ASSERT_EQ(tcgetattr(slave_, &before_), 0);
        int error[2] = {-1, -1};
        if (how.errors_apart) {
            ASSERT_EQ(pipe(error), 0);
        }
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            setsid();
            if (how.controlling_terminal) ioctl(slave_, TIOCSCTTY, 0);
            rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);  // some signals the tests send end a program with a core dump
            dup2(slave_, 0);
            dup2(slave_, 1);
            dup2(how.errors_apart ? error[1] : slave_, 2);
            for (int fd : {master_, slave_, error[0], error[1]}) {
                if (fd >= 0) close(fd);
            }
            setenv("TERM", how.term.c_str(), 1);
            if (!how.terminfo.empty()) setenv("TERMINFO", how.terminfo.c_str(), 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound from the tests, whatever the machine has
            unsetenv("LINES");                      // the size is the pseudo-terminal's
            unsetenv("COLUMNS");
            execl(DINOPET_PROGRAM, "dinopet", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (how.errors_apart) {
            close(error[1]);
            error_pipe_ = error[0];
            fcntl(error_pipe_, F_SETFL, O_NONBLOCK);
        }
    }

    // What a fixture does with each piece the game writes, beside keeping it in output_.
    virtual void on_output(std::string_view) {}

    // Reads what the game writes, a piece at a time, until `done` holds after a piece or patience runs out.
    bool read_until(const std::function<bool()>& done) {
        const auto give_up = Clock::now() + patience;
        while (!done()) {
            if (Clock::now() > give_up) return false;
            read_some(20);
        }
        return true;
    }

    // Reads until the game has written nothing for `quiet_ms`: it is then inside a pause of its own.
    void read_until_quiet(int quiet_ms) {
        while (read_some(quiet_ms)) {
        }
    }

    bool read_some(int wait_ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) return false;
        char buffer[8192];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        on_output({buffer, static_cast<std::size_t>(n)});
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    void type(std::string_view keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Waits for the game to end and returns its exit code (or 1000 + a signal that killed it).
    int wait_for_end() {
        int status = 0;
        bool ended = read_until([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) {
            ADD_FAILURE() << "the game did not end";
            return -1;
        }
        pid_ = -1;
        read_until_quiet(50);  // the last bytes, once the pty has nothing more to give
        if (error_pipe_ >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = read(error_pipe_, buffer, sizeof buffer)) > 0;) errors_.append(buffer, static_cast<std::size_t>(n));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }

    // Lets the terminal go: the next game gets a new one.
    void close_terminal() {
        for (int* fd : {&master_, &slave_, &error_pipe_}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
        output_.clear();
        errors_.clear();
    }

    void save_pet(const PetRecord& pet, std::string_view life = "Live\r\n") {
        write_file(pet_file, pet_file_bytes(pet));
        write_file(life_file, life);
    }

    int master_ = -1;
    int slave_ = -1;
    int error_pipe_ = -1;
    pid_t pid_ = -1;
    termios before_{};
    std::string output_;
    std::string errors_;
};
