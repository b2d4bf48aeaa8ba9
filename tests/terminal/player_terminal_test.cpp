// The real program in a pseudo-terminal, in the cases a player's terminal brings with it: a type that
// cannot move the cursor, a window too small for the picture, a directory where no game was ever started.
// A terminal emulator (libvterm) fed everything the game writes shows what the player would see, and is
// resized with the pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/real_game.h"
#include "tests/terminal/vterm_oracle.h"

namespace {

constexpr std::string_view too_small_notice = "Suurenna se: 80x25.";

// Text as the 40-column screen shows it: every cell two terminal columns wide, a letter and a blank.
std::string wide(std::string_view text) {
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        spaced += text[i];
        if (i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) spaced += ' ';
    }
    return spaced;
}

// Its meters apart from one another, so that a bar drawn from the wrong meter shows.
PetRecord healthy_pet_apart() {
    PetRecord p = healthy_pet();
    p.happiness = 11;
    p.discipline = 13;
    return p;
}

class PlayerTerminal : public GameInTerminal {
protected:
    // The game's program as a shell starts it, with its standard error kept apart from the terminal.
    void start(const std::string& term = "xterm-256color", const std::string& terminfo = "") {
        GameInTerminal::start({.controlling_terminal = true, .errors_apart = true, .term = term, .terminfo = terminfo});
    }

    void on_output(std::string_view bytes) override { screen_.feed(bytes); }

    void resize(int new_rows, int new_columns) {
        winsize size{static_cast<unsigned short>(new_rows), static_cast<unsigned short>(new_columns), 0, 0};
        screen_.resize(new_rows, new_columns);
        ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);  // the game gets its SIGWINCH
    }

    // The meters screen's bar of a meter, in cells: the 40-column screen draws each cell two columns wide.
    int bar_of(int meter_row) const {
        std::string row = screen_.row((rows - 25) / 2 + meter_row - 1);
        int halves = 0;
        for (std::size_t at = 0; (at = row.find("▓", at)) != std::string::npos; at += std::string("▓").size()) ++halves;
        return halves / 2;
    }

    VtermOracle screen_{rows, columns};
};

}  // namespace

TEST_F(PlayerTerminal, TerminalsThatCannotMoveTheCursorAreRefused) {
    // A printing terminal that knows how to address the cursor is still a printing terminal.
    std::filesystem::create_directory("terminfo");
    write_file("printer.src", "printer|a printing terminal,\n\thc, cols#80, cup=\\E[%i%p1%d;%p2%dH, cr=\\r,\n");
    ASSERT_EQ(std::system("tic -o terminfo printer.src"), 0);
    struct Case {
        const char* term;
        std::string terminfo;
    };
    const Case cases[] = {{"dumb", ""}, {"printer", std::filesystem::absolute("terminfo").string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        write_file(life_file, "Ded\r\n");
        start(c.term, c.terminfo);
        EXPECT_EQ(wait_for_end(), 1);
        EXPECT_NE(errors_.find("cannot move the cursor"), std::string::npos) << errors_;
        EXPECT_EQ(output_.find("\x1b["), std::string::npos) << "nothing is drawn";
        termios after{};
        ASSERT_EQ(tcgetattr(slave_, &after), 0);
        EXPECT_EQ(after.c_lflag, before_.c_lflag);
        EXPECT_EQ(after.c_oflag, before_.c_oflag);
        EXPECT_EQ(after.c_iflag, before_.c_iflag);
        close_terminal();
    }
}

TEST_F(PlayerTerminal, AMissingLifeFileIsExplainedOnStandardError) {
    start();
    EXPECT_EQ(wait_for_end(), 2);
    EXPECT_NE(output_.find("Runtime error 002 at "), std::string::npos) << "the report stays as it is";
    EXPECT_EQ(errors_, "dinopet: there is no Live.dat in " + std::filesystem::current_path().string() +
                           "; start a first game with dinopet-play, or here with printf 'Ded\\r\\n' > Live.dat\n");
}

TEST_F(PlayerTerminal, AMissingPetFileBehindALivingLifeFileGetsNoSuchHelp) {
    write_file(life_file, "Live\r\n");
    start();
    EXPECT_EQ(wait_for_end(), 2);
    EXPECT_NE(output_.find("Runtime error 002 at "), std::string::npos);
    EXPECT_EQ(errors_, "");
}

// Shrunk during a walk, the game stands behind the notice; grown again, it shows the very picture it left
// and walks on from there.
TEST_F(PlayerTerminal, AWalkWaitsWhileTheTerminalIsTooSmall) {
    save_pet(healthy_pet_apart());
    start();
    ASSERT_TRUE(read_until([&] { return output_.find("\x1b[?1049h") != std::string::npos; }));
    // A walk: the picture changes between two pauses of the game.
    read_until_quiet(60);
    std::string first = screen_.text();
    std::string held;
    ASSERT_TRUE(read_until([&] {
        read_until_quiet(60);
        held = screen_.text();
        return held != first;
    })) << "the pet never moved";

    resize(20, 60);
    ASSERT_TRUE(read_until([&] { return screen_.shows(too_small_notice); }));
    const auto stood_until = Clock::now() + std::chrono::milliseconds(2500);  // many steps of a walk
    while (Clock::now() < stood_until) read_some(20);
    EXPECT_TRUE(screen_.shows(too_small_notice)) << screen_.text();

    resize(rows, columns);
    ASSERT_TRUE(read_until([&] { return !screen_.shows(too_small_notice); }));
    read_until_quiet(30);  // the whole picture, drawn afresh
    EXPECT_EQ(screen_.text(), held) << "the picture came back changed";
    EXPECT_TRUE(read_until([&] { return screen_.text() != held; })) << "the walk did not go on";
}

// Held at the very first picture for longer than ten ticks, the pet has lived none of them: only the one
// tick that was running when the terminal shrank runs out before the key ends the idle screen, and no
// meter's event fires before its third call. (Cleanliness is left out: a special scene in that tick
// would cost it a point.)
TEST_F(PlayerTerminal, TheMetersDoNotRunDownWhileTheTerminalIsTooSmall) {
    const PetRecord pet = healthy_pet_apart();
    save_pet(pet);
    start();
    ASSERT_TRUE(read_until([&] { return output_.find("\x1b[?1049h") != std::string::npos; }));
    resize(20, 60);
    ASSERT_TRUE(read_until([&] { return screen_.shows(too_small_notice); }));
    const auto stood_until = Clock::now() + std::chrono::seconds(4);
    while (Clock::now() < stood_until) read_some(20);
    type("x44");  // waits with the game: the idle screen, then menu item 4 confirmed
    const auto more = Clock::now() + std::chrono::milliseconds(500);
    while (Clock::now() < more) read_some(20);
    EXPECT_TRUE(screen_.shows(too_small_notice)) << "keys do not move a game that stands";

    resize(rows, columns);
    ASSERT_TRUE(read_until([&] { return screen_.shows(wide("TOKIN PUNTARI")); })) << screen_.text();
    read_until_quiet(100);
    EXPECT_EQ(bar_of(6), pet.discipline);
    EXPECT_EQ(bar_of(8), pet.satiety);
    EXPECT_EQ(bar_of(10), pet.happiness);
    EXPECT_TRUE(screen_.shows(wide("IKÄ: 6 Vuotta"))) << screen_.text();
    EXPECT_TRUE(screen_.shows(wide("PAINO 70 Kg"))) << screen_.text();
}

// ---------------------------------------------------------------------------------------------------------
// The play command's choice of the pet's folder. It runs here beside two stand-ins for the programs, which
// say where they were started and with what Live.dat.

namespace {

struct Played {
    int code = -1;
    std::string out;  // what the stand-in printed: its name and working directory
    std::string err;
};

class PlayCommand : public InTempDirectory {
protected:
    void SetUp() override {
        InTempDirectory::SetUp();
        root_ = std::filesystem::current_path();
        std::filesystem::create_directory("bin");
        std::filesystem::copy_file(DINOPET_PLAY_COMMAND, "bin/dinopet-play");
        for (const char* name : {"dinopet", "dinopet_slow"}) {
            std::string path = std::string("bin/") + name;
            write_file(path, std::string("#!/bin/sh\necho ") + name + "\npwd\n");
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        }
        std::filesystem::create_directory("elsewhere");
    }

    // Runs bin/dinopet-play from the directory "elsewhere", by a relative path, with only these variables.
    Played play(const std::vector<std::string>& environment, const std::vector<std::string>& arguments = {}) {
        int out[2], err[2];
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(err), 0);
        pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
            if (chdir((root_ / "elsewhere").c_str()) != 0) _exit(126);
            std::vector<std::string> env = environment;
            env.push_back("PATH=/usr/bin:/bin");
            std::vector<char*> envp, argv{const_cast<char*>("../bin/dinopet-play")};
            for (std::string& e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        Played played;
        played.out = drain(out[0]);
        played.err = drain(err[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        played.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return played;
    }

    static std::string drain(int fd) {
        std::string all;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        return all;
    }

    std::filesystem::path root_;
};

}  // namespace

TEST_F(PlayCommand, ThePetsFolderFollowsTheBaseDirectoryRules) {
    const std::string home = (root_ / "home").string();
    const std::string data = (root_ / "data").string();
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        std::string folder;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME first", {"HOME=" + home, "XDG_DATA_HOME=" + data}, data + "/dinopet"},
        {"HOME without XDG_DATA_HOME", {"HOME=" + home}, home + "/.local/share/dinopet"},
        {"an empty XDG_DATA_HOME is not set", {"HOME=" + home, "XDG_DATA_HOME="}, home + "/.local/share/dinopet"},
        {"a relative XDG_DATA_HOME is ignored", {"HOME=" + home, "XDG_DATA_HOME=data"}, home + "/.local/share/dinopet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Played played = play(c.environment);
        EXPECT_EQ(played.code, 0) << played.err;
        EXPECT_EQ(played.out, "dinopet\n" + c.folder + "\n");
        EXPECT_EQ(read_file(c.folder + "/Live.dat"), "Ded\r\n");
        std::filesystem::remove_all(c.folder);
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "elsewhere" / "data")) << "the relative folder was made";
}

TEST_F(PlayCommand, AFolderNameIsTakenLiterally) {
    // Quotes, a command substitution, back quotes, blanks and a line end: none of it may run or split.
    const std::string data = (root_ / "a \"b\" 'c' $(touch PWNED) `touch PWNED2` d\ne").string();
    Played played = play({"XDG_DATA_HOME=" + data});
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(read_file(data + "/dinopet/Live.dat"), "Ded\r\n");
    for (const char* trap : {"PWNED", "PWNED2"}) {
        EXPECT_FALSE(std::filesystem::exists(root_ / trap));
        EXPECT_FALSE(std::filesystem::exists(root_ / "elsewhere" / trap));
    }
}

TEST_F(PlayCommand, NoHomeIsAClearError) {
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{}, {"HOME="}, {"HOME=home", "XDG_DATA_HOME=data"}}) {
        Played played = play(environment);
        EXPECT_EQ(played.code, 1);
        EXPECT_EQ(played.out, "") << "the game was started";
        EXPECT_NE(played.err.find("set HOME (or XDG_DATA_HOME) to an absolute path"), std::string::npos)
            << played.err;
    }
    EXPECT_EQ(listing(), "bin elsewhere");
    EXPECT_TRUE(std::filesystem::is_empty(root_ / "elsewhere"));
}

TEST_F(PlayCommand, ALivingPetIsLeftAloneAndSlowPlaysTheSlowGame) {
    const std::string home = (root_ / "home").string();
    std::filesystem::create_directories(home + "/.local/share/dinopet");
    write_file(home + "/.local/share/dinopet/Live.dat", "Live\r\n");
    Played played = play({"HOME=" + home}, {"--slow"});
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.out, "dinopet_slow\n" + home + "/.local/share/dinopet\n");
    EXPECT_EQ(read_file(home + "/.local/share/dinopet/Live.dat"), "Live\r\n");

    Played wrong = play({"HOME=" + home}, {"--fast"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("usage: dinopet-play [--slow]"), std::string::npos) << wrong.err;
}
