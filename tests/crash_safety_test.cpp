// The save under real conditions: a process killed with SIGKILL in the middle of its saves, and saves into
// a directory that is mounted read-only or is full.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <type_traits>

#include "console/headless_console.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "tests/temp_directory.h"

namespace {

// The n-th pet of a run of saves: every saved field differs from the pets before and after it, so that a
// Zorp.dat pieced together from two saves cannot pass for either.
PetRecord numbered_pet(int n) {
    PetRecord p;
    p.age = static_cast<std::int16_t>(n % 19);
    p.days = static_cast<std::int16_t>(n % 16);
    p.weight = static_cast<std::int16_t>(n);
    p.satiety = static_cast<std::int16_t>(-n);
    p.happiness = static_cast<std::int16_t>(n + 1000);
    p.discipline = static_cast<std::int16_t>(n - 1000);
    p.cleanliness = static_cast<std::int16_t>(n * 2);
    return p;
}

std::optional<int> save(const PetRecord& pet) {
    HeadlessConsole console;
    Game game{console, profiles::standard};
    game.pet = pet;
    try {
        save_and_exit(game);
    } catch (const ProgramExit& end) {
        return end.code;
    }
    return std::nullopt;
}

struct Start {
    std::optional<int> code;  // set when the start ended the program
    PetRecord pet;
};

// The next start of the game, as far as the save files go.
Start next_start() {
    HeadlessConsole console;
    Game game{console, profiles::standard};
    Start start;
    try {
        start_up(game);
    } catch (const ProgramExit& end) {
        start.code = end.code;
    }
    start.pet = game.pet;
    return start;
}

bool read_exactly(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

class CrashSafety : public InTempDirectory {};

// A child saves numbered pets one after another as fast as it can, through the real save, and tells its
// parent the number of each save as soon as that save is done. The parent kills it at a random instant.
// The pet the next start finds must then be the last one reported or the one after it: never a mix, and
// never an older one.
TEST_F(CrashSafety, ASaveKilledAtAnyInstantLeavesThePreviousPetOrTheNewOne) {
    constexpr int rounds = 200;
    std::mt19937 random(20261222);  // fixed: a failure can be run again with the same delays
    std::uniform_int_distribution<int> delay_us(0, 3000);

    int next = 1;
    PetRecord previous = numbered_pet(0);
    ASSERT_EQ(save(previous), 0);
    int new_pet_found = 0;       // killed after Zorp.dat was replaced, before the save was reported
    int cut_while_writing = 0;   // killed with the new pet half-way into Zorp.dat's temporary

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (next > 30000) next = 1;  // stay within the 16-bit meters
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            int ready = -1;
            if (write(report[1], &ready, sizeof ready) != sizeof ready) _exit(2);
            for (int n = next;; ++n) {
                if (save(numbered_pet(n)) != 0) _exit(1);
                if (write(report[1], &n, sizeof n) != sizeof n) _exit(2);
            }
        }
        close(report[1]);
        int ready = 0;
        ASSERT_TRUE(read_exactly(report[0], &ready, sizeof ready));
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child failed: " << status;
        int last = next - 1;  // the last save reported done
        for (int n; read_exactly(report[0], &n, sizeof n);) last = n;
        close(report[0]);

        const PetRecord old_pet = last >= next ? numbered_pet(last) : previous;
        const PetRecord new_pet = numbered_pet(last + 1);
        Start start = next_start();
        ASSERT_FALSE(start.code) << "the next start ended the game";
        ASSERT_EQ(read_file("Live.dat"), "Live\r\n");
        ASSERT_TRUE(start.pet == old_pet || start.pet == new_pet)
            << "loaded weight " << start.pet.weight << ", expected " << old_pet.weight << " or " << new_pet.weight;
        const std::string zorp = read_file("Zorp.dat");
        ASSERT_EQ(zorp, pet_file_bytes(start.pet));
        if (start.pet == new_pet) ++new_pet_found;
        const std::string temporary = read_file("Zorp.dat.tmp");
        const std::string new_bytes = pet_file_bytes(new_pet);
        if (start.pet == old_pet && !temporary.empty() && new_bytes.starts_with(temporary)) ++cut_while_writing;

        previous = start.pet;
        next = last + 2;  // the pet after `last` may have been half saved: it is never saved again
    }
    std::printf("%d rounds: %d found the pet of the save that was cut off, %d were cut while its bytes went "
                "into the temporary\n",
                rounds, new_pet_found, cut_while_writing);
    // Both kinds of cut must have happened, or the kills missed the saves.
    EXPECT_GT(new_pet_found, 0);
    EXPECT_GT(cut_while_writing, 0);
}

// A child of its own mount namespace, where the test directory gets a small file system of its own that
// the child can fill or make read-only; the rest of the machine never sees it.
class OwnFileSystem : public InTempDirectory {
protected:
    struct Result {
        char not_made[200];  // why no file system could be made, or empty
        int first_save;      // the exit code of the save before the trouble
        int save_code;       // the exit code of the save into the trouble
        bool start_ended;    // the next start ended the program
        PetRecord loaded;
        char listing[200];
    };
    static_assert(std::is_trivially_copyable_v<Result>);

    enum class Trouble { read_only, full };

    static constexpr int kept_weight = 77;

    static PetRecord pet_of_weight(int weight) {
        PetRecord p = numbered_pet(5);
        p.weight = static_cast<std::int16_t>(weight);
        return p;
    }

    Result run(Trouble trouble) {
        const std::string here = std::filesystem::current_path().string();
        int pipe_fds[2];
        EXPECT_EQ(pipe(pipe_fds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(pipe_fds[0]);
            Result result{};
            in_child(trouble, here, result);
            (void)!write(pipe_fds[1], &result, sizeof result);
            _exit(0);
        }
        close(pipe_fds[1]);
        Result result{};
        bool got = read_exactly(pipe_fds[0], &result, sizeof result);
        close(pipe_fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(got) << "the child died: " << status;
        return result;
    }

private:
    static void fail(Result& result, const char* what) {
        std::snprintf(result.not_made, sizeof result.not_made, "%s: %s", what, std::strerror(errno));
    }

    // As root: a mount namespace. Otherwise a user namespace in which this user is root, where a tmpfs
    // may be mounted too.
    static bool own_mount_namespace(Result& result) {
        if (unshare(CLONE_NEWNS) == 0) return true;
        uid_t uid = getuid();
        gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            fail(result, "unshare");
            return false;
        }
        auto put = [](const char* file, const std::string& text) {
            int fd = open(file, O_WRONLY);
            bool ok = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) close(fd);
            return ok;
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            fail(result, "user namespace map");
            return false;
        }
        return true;
    }

    void in_child(Trouble trouble, const std::string& here, Result& result) {
        if (!own_mount_namespace(result)) return;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail(result, "private mounts");
        if (mount("tmpfs", here.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) return fail(result, "mount tmpfs");
        if (chdir(here.c_str()) != 0) return fail(result, "chdir");  // into the new file system

        result.first_save = save(pet_of_weight(kept_weight)).value_or(-1);
        if (trouble == Trouble::read_only) {
            if (mount(nullptr, here.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return fail(result, "remount read-only");
        } else {
            // Fill every page the file system has left.
            int fd = open("ballast", O_WRONLY | O_CREAT, 0600);
            static const char page[4096] = {};
            while (fd >= 0 && write(fd, page, sizeof page) > 0) {
            }
            if (fd < 0 || errno != ENOSPC) return fail(result, "filling the file system");
            close(fd);
        }
        result.save_code = save(pet_of_weight(kept_weight + 1)).value_or(-1);
        Start start = next_start();
        result.start_ended = start.code.has_value();
        result.loaded = start.pet;
        // The path now leads into the child's own file system.
        std::snprintf(result.listing, sizeof result.listing, "%s", listing().c_str());
    }
};

TEST_F(OwnFileSystem, ASaveIntoAReadOnlyDirectoryEndsWithError5AndKeepsThePreviousPet) {
    Result r = run(Trouble::read_only);
    if (r.not_made[0] != '\0') GTEST_SKIP() << "no read-only file system could be made here (" << r.not_made << ")";
    EXPECT_EQ(r.first_save, 0);
    EXPECT_EQ(r.save_code, 5);
    EXPECT_FALSE(r.start_ended);
    EXPECT_EQ(r.loaded, pet_of_weight(kept_weight));
    EXPECT_STREQ(r.listing, "Live.dat Zorp.dat");
}

TEST_F(OwnFileSystem, ASaveIntoAFullDirectoryEndsWithError101AndKeepsThePreviousPet) {
    Result r = run(Trouble::full);
    if (r.not_made[0] != '\0') GTEST_SKIP() << "no small file system could be made here (" << r.not_made << ")";
    EXPECT_EQ(r.first_save, 0);
    EXPECT_EQ(r.save_code, 101);
    EXPECT_FALSE(r.start_ended);
    EXPECT_EQ(r.loaded, pet_of_weight(kept_weight));
    EXPECT_STREQ(r.listing, "Live.dat Zorp.dat ballast") << "the temporary is tidied away";
}

}  // namespace
