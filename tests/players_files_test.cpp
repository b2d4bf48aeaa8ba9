// The save among the player's own arrangements: save files that are links into another folder, files and
// directories the player made read-only or unreadable, modes and owners, and names beside the files that
// are already taken. Where permissions count, the save runs in a child process as an ordinary user (the
// tests may run as root, for whom no permission is ever missing).
#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "console/headless_console.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "tests/temp_directory.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;  // the ordinary user the tests become when they run as root

PetRecord pet_of_weight(int weight) {
    PetRecord p;
    p.age = 6;
    p.weight = static_cast<std::int16_t>(weight);
    p.satiety = 11;
    p.happiness = 12;
    p.discipline = 13;
    p.cleanliness = 14;
    p.days = 3;
    return p;
}
const PetRecord old_pet = pet_of_weight(50);
const PetRecord new_pet = pet_of_weight(60);

struct Save {
    std::optional<int> code;  // the exit code, once the save has ended the program
    int columns = 0;          // the screen's width afterwards
};

// A save from the menu, which is 40 columns wide.
Save save(const PetRecord& pet) {
    HeadlessConsole console;
    Game game{console, profiles::standard};
    game.pet = pet;
    console.text_mode(1);
    Save out;
    try {
        save_and_exit(game);
    } catch (const ProgramExit& end) {
        out.code = end.code;
    }
    out.columns = console.screen().columns();
    return out;
}

std::optional<int> die() {
    HeadlessConsole console;
    try {
        write_life_status(console, "Ded");
    } catch (const ProgramExit& end) {
        return end.code;
    }
    return std::nullopt;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a save file holds, in a word.
std::string pet_in(const fs::path& file) {
    std::string bytes = contents(file);
    if (bytes == pet_file_bytes(old_pet)) return "old pet";
    if (bytes == pet_file_bytes(new_pet)) return "new pet";
    if (bytes == "Live\r\n") return "Live";
    if (bytes == "Ded\r\n") return "Ded";
    return "\"" + bytes + "\"";
}

std::string names_in(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    std::string all;
    for (const auto& name : names) all += (all.empty() ? "" : " ") + name;
    return all;
}

unsigned mode_of(const fs::path& file) {
    struct stat st {};
    return lstat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class PlayersFiles : public InTempDirectory {
protected:
    void TearDown() override {
        chmod(".", 0700);  // whatever a case left it at, so that it can be taken away
        InTempDirectory::TearDown();
    }

    static void lay_down_old_pet() {
        write_file(pet_file, pet_file_bytes(old_pet));
        write_file(life_file, "Live\r\n");
    }

    // Runs `body` in a child process in this directory, as nobody when the tests run as root, and returns
    // what it describes; nullopt when the child hung or died. `skipped` says why no ordinary user could be
    // had, if none could.
    std::optional<std::string> as_ordinary_user(const std::function<std::string()>& body, std::string& skipped) {
        if (geteuid() == 0 && chown(".", nobody, nobody) != 0) {
            skipped = std::string("cannot give the test directory to nobody: ") + std::strerror(errno);
            return std::string();
        }
        std::optional<std::string> said = in_child([&]() -> std::string {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
                return std::string("SKIP cannot become nobody: ") + std::strerror(errno);
            return body();
        });
        if (said && said->starts_with("SKIP ")) skipped = said->substr(5);
        return said;
    }

    // Runs `body` in a child process and returns what it describes; nullopt when it did not finish within
    // a generous time, or died.
    static std::optional<std::string> in_child(const std::function<std::string()>& body) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return std::nullopt;
        pid_t child = fork();
        if (child == 0) {
            close(pipe_fds[0]);
            std::string said = body();
            (void)!write(pipe_fds[1], said.data(), said.size());
            _exit(0);
        }
        close(pipe_fds[1]);
        std::string said;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool finished = false;
        while (std::chrono::steady_clock::now() < give_up) {
            pollfd p{pipe_fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
            if (n <= 0) {
                finished = true;
                break;
            }
            said.append(buffer, static_cast<std::size_t>(n));
        }
        close(pipe_fds[0]);
        if (!finished) kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!finished || !WIFEXITED(status)) return std::nullopt;
        return said;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Links.

TEST_F(PlayersFiles, ASaveThroughLinksWritesTheFilesBehindThemAndKeepsTheLinks) {
    struct Case {
        const char* what;
        std::function<void()> lay_links;
        const char* zorp_behind;  // where the chain of links from Zorp.dat ends
        const char* live_behind;
    };
    const fs::path here = fs::current_path();
    const Case cases[] = {
        {"relative links into a synced folder",
         [] {
             fs::create_symlink("synced/Zorp.dat", pet_file);
             fs::create_symlink("synced/Live.dat", life_file);
         },
         "synced/Zorp.dat", "synced/Live.dat"},
        {"absolute links",
         [&] {
             fs::create_symlink(here / "synced/Zorp.dat", pet_file);
             fs::create_symlink(here / "synced/Live.dat", life_file);
         },
         "synced/Zorp.dat", "synced/Live.dat"},
        {"a chain whose second link leads on from its own folder",
         [] {
             fs::create_directory("links");
             fs::create_symlink("../synced/Zorp.dat", "links/Zorp.dat");
             fs::create_symlink("links/Zorp.dat", pet_file);
             fs::create_symlink("synced/Live.dat", life_file);
         },
         "synced/Zorp.dat", "synced/Live.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"synced", "links", pet_file, life_file}) fs::remove_all(name);
        fs::create_directory("synced");
        write_file("synced/Zorp.dat", pet_file_bytes(old_pet));
        write_file("synced/Live.dat", "Ded\r\n");
        c.lay_links();

        EXPECT_EQ(save(new_pet).code, 0);
        EXPECT_TRUE(fs::is_symlink(pet_file) && fs::is_symlink(life_file)) << "a link was replaced";
        EXPECT_EQ(pet_in(c.zorp_behind), "new pet");
        EXPECT_EQ(pet_in(c.live_behind), "Live");
        EXPECT_EQ(names_in("synced"), "Live.dat Zorp.dat") << "a temporary was left beside them";

        EXPECT_EQ(die(), std::nullopt);  // the death screen's "Ded" goes the same way
        EXPECT_TRUE(fs::is_symlink(life_file));
        EXPECT_EQ(pet_in(c.live_behind), "Ded");
    }
}

TEST_F(PlayersFiles, ALinkToAFileNotYetThereMakesItAndALinkLoopIsAPathNotFound) {
    fs::create_directory("synced");
    fs::create_symlink("synced/Zorp.dat", pet_file);
    fs::create_symlink("synced/Live.dat", life_file);
    EXPECT_EQ(save(new_pet).code, 0);
    EXPECT_EQ(pet_in("synced/Zorp.dat"), "new pet");
    EXPECT_EQ(pet_in("synced/Live.dat"), "Live");

    fs::remove(pet_file);
    fs::create_symlink(pet_file, pet_file);
    EXPECT_EQ(save(old_pet).code, 3);
    EXPECT_TRUE(fs::is_symlink(pet_file));
    EXPECT_EQ(pet_in("synced/Live.dat"), "Live");
}

// ---------------------------------------------------------------------------------------------------------
// Modes and owners.

TEST_F(PlayersFiles, AReplacedFileKeepsItsMode) {
    lay_down_old_pet();
    chmod(pet_file, 0600);
    chmod(life_file, 0664);
    EXPECT_EQ(save(new_pet).code, 0);
    EXPECT_EQ(pet_in(pet_file), "new pet");
    EXPECT_EQ(mode_of(pet_file), 0600u);
    EXPECT_EQ(mode_of(life_file), 0664u);
}

TEST_F(PlayersFiles, AReplacedFileKeepsItsOwnerAndGroupWhereTheSaverMayGiveThem) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away to another user";
    lay_down_old_pet();
    ASSERT_EQ(chown(pet_file, nobody, nobody), 0);
    ASSERT_EQ(chown(life_file, nobody, 0), 0);
    EXPECT_EQ(save(new_pet).code, 0);
    EXPECT_EQ(pet_in(pet_file), "new pet");
    struct stat st {};
    ASSERT_EQ(stat(pet_file, &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nobody);
    ASSERT_EQ(stat(life_file, &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, 0u);
}

// ---------------------------------------------------------------------------------------------------------
// What the player may and may not write.

TEST_F(PlayersFiles, PermissionsDecideAsTheyWouldForAFileWrittenInPlace) {
    struct Case {
        const char* what;
        std::function<void()> arrange;  // run by the ordinary user, after the old pet is laid down
        std::string saved;              // what the save and the files say afterwards
        std::string after_death;        // and after a death's "Ded", when the save went through
    };
    const Case cases[] = {
        {"a directory that takes no new file (555)", [] { chmod(".", 0555); },
         "code 0, Zorp.dat new pet, Live.dat Live", "code 0, Live.dat Ded"},
        {"a directory that cannot be read (333)", [] { chmod(".", 0333); },
         "code 0, Zorp.dat new pet, Live.dat Live", "code 0, Live.dat Ded"},
        {"a read-only Live.dat", [] { chmod(life_file, 0444); },
         "code 5, Zorp.dat new pet, Live.dat Live, modes 644 444", ""},
        {"a read-only Zorp.dat: the menu stays above the report", [] { chmod(pet_file, 0444); },
         "code 5, Zorp.dat old pet, Live.dat Live, modes 444 644, 40 columns", ""},
        {"a read-only Live.dat in a directory that takes no new file",
         [] {
             chmod(life_file, 0444);
             chmod(".", 0555);
         },
         "code 5, Zorp.dat new pet, Live.dat Live, modes 644 444", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chmod(".", 0700);
        for (const char* name : {pet_file, life_file}) fs::remove(name);
        std::string skipped;
        std::optional<std::string> said = as_ordinary_user(
            [&] {
                umask(022);
                lay_down_old_pet();
                c.arrange();
                Save s = save(new_pet);
                std::string seen = "code " + (s.code ? std::to_string(*s.code) : "none") + ", Zorp.dat " +
                                   pet_in(pet_file) + ", Live.dat " + pet_in(life_file);
                if (s.code != 0) {
                    char modes[32];
                    std::snprintf(modes, sizeof modes, ", modes %o %o", mode_of(pet_file), mode_of(life_file));
                    seen += modes;
                    if (s.columns != 80) seen += ", " + std::to_string(s.columns) + " columns";
                    return seen;
                }
                std::optional<int> died = die();
                return seen + "\n" + "code " + (died ? std::to_string(*died) : "0") + ", Live.dat " + pet_in(life_file);
            },
            skipped);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        ASSERT_TRUE(said) << "the save hung or the child died";
        EXPECT_EQ(*said, c.after_death.empty() ? c.saved : c.saved + "\n" + c.after_death);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Names beside the files that are already taken.

TEST_F(PlayersFiles, WhateverStandsAtTheTemporarysNameNeitherHangsNorStopsASave) {
    struct Case {
        const char* what;
        std::function<void()> lay_down;
        std::string listing;  // afterwards
    };
    const Case cases[] = {
        {"FIFOs",
         [] {
             mkfifo("Zorp.dat.tmp", 0644);
             mkfifo("Live.dat.tmp", 0644);
         },
         "Live.dat Zorp.dat"},
        {"read-only leftovers of a killed save",
         [] {
             write_file("Zorp.dat.tmp", pet_file_bytes(new_pet).substr(0, 20));
             write_file("Live.dat.tmp", "Li");
             chmod("Zorp.dat.tmp", 0444);
             chmod("Live.dat.tmp", 0444);
         },
         "Live.dat Zorp.dat"},
        {"directories: the files are written in place",
         [] {
             fs::create_directory("Zorp.dat.tmp");
             fs::create_directory("Live.dat.tmp");
         },
         "Live.dat Live.dat.tmp Zorp.dat Zorp.dat.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"Zorp.dat.tmp", "Live.dat.tmp"}) fs::remove_all(name);
        lay_down_old_pet();
        write_file(life_file, "Ded\r\n");
        c.lay_down();
        std::optional<std::string> said = in_child([] {
            Save s = save(new_pet);
            return "code " + (s.code ? std::to_string(*s.code) : "none");
        });
        ASSERT_TRUE(said) << "the save hung";
        EXPECT_EQ(*said, "code 0");
        EXPECT_EQ(pet_in(pet_file), "new pet");
        EXPECT_EQ(pet_in(life_file), "Live");
        EXPECT_EQ(listing(), c.listing);
    }
}

}  // namespace
