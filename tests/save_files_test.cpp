// The save files: their codes, the exact bytes of a save, the round trip, the life status, the loader's
// rules and errors, bad files, and a save cut off at every one of its steps.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>

#include <sys/stat.h>

#include "console/headless_console.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "tests/temp_directory.h"

namespace {

// Takes int so the tables below can pass plain literals; each value is cast to 16 bits, and one
// outside -32768 to 32767 would change without a warning. Fields not named here, such as sickness,
// keep the defaults of PetRecord.
PetRecord saved_pet(int age, int weight, int satiety, int happiness, int discipline, int cleanliness, int days) {
    PetRecord p;
    p.age = static_cast<std::int16_t>(age);
    p.weight = static_cast<std::int16_t>(weight);
    p.satiety = static_cast<std::int16_t>(satiety);
    p.happiness = static_cast<std::int16_t>(happiness);
    p.discipline = static_cast<std::int16_t>(discipline);
    p.cleanliness = static_cast<std::int16_t>(cleanliness);
    p.days = static_cast<std::int16_t>(days);
    return p;
}

// Each helper builds its own console and game, so the files are the only thing one call hands to
// the next. A ProgramExit is caught and turned into a value to compare; another exception, such as
// Killed further down, passes through to the test. The exact listings checked below need a working
// directory that holds nothing else.
class SaveFiles : public InTempDirectory {
protected:
    struct Outcome {
        std::optional<int> code;  // set when the program ended
        std::string report;
        PetRecord pet;
    };

    static Outcome load(FileCalls& calls = system_file_calls()) {
        HeadlessConsole console;
        Game game{console, profiles::standard};
        Outcome out;
        try {
            // Calls the pet loader directly, so Live.dat plays no part here; start below goes
            // through the life status first.
            load_game(game, calls);
        } catch (const ProgramExit& end) {
            out.code = end.code;
            out.report = end.report;
        }
        out.pet = game.pet;
        return out;
    }

    static std::optional<int> save(const PetRecord& pet, FileCalls& calls = system_file_calls()) {
        HeadlessConsole console;
        Game game{console, profiles::standard};
        game.pet = pet;
        try {
            save_and_exit(game, calls);
        } catch (const ProgramExit& end) {
            return end.code;
        }
        // Reached only if save_and_exit returns; the empty result equals no number, so a check
        // against 0 then fails.
        return std::nullopt;
    }

    // Start-up as the game does it: a new pet, a loaded one, or the end.
    static Outcome start() {
        HeadlessConsole console;
        Game game{console, profiles::standard};
        Outcome out;
        try {
            start_up(game);
        } catch (const ProgramExit& end) {
            out.code = end.code;
            out.report = end.report;
        }
        out.pet = game.pet;
        return out;
    }
};

TEST(SaveCodes, KeepTheirLengthsAndAreDistinctPlainLines) {
    // Carriage return, line feed and byte 26 each end what the reader takes as a line, so a code
    // containing one could not be read back whole.
    auto plain = [](std::string_view code) {
        return !code.empty() && code.find_first_of(std::string_view("\r\n\x1a", 3)) == std::string_view::npos;
    };
    for (std::size_t age = 0; age < age_codes.size(); ++age) {
        // Ages 0 to 5 have codes of 7 characters; from age 6 the length is the age less 4, so age
        // 6 has 2 and age 18 has 14.
        EXPECT_EQ(age_codes[age].size(), age <= 5 ? 7 : age - 4) << age;
        EXPECT_TRUE(plain(age_codes[age])) << age;
    }
    for (std::size_t day = 0; day < day_codes.size(); ++day) {
        // Day 0 gives 3 characters and day 3 gives 6, then day 4 jumps to 8 and day 15 has 19: no
        // day code is 7 long.
        EXPECT_EQ(day_codes[day].size(), day <= 3 ? day + 3 : day + 4) << day;
        EXPECT_TRUE(plain(day_codes[day])) << day;
    }
    EXPECT_EQ(std::set<std::string_view>(age_codes.begin(), age_codes.end()).size(), 19u);
    EXPECT_EQ(std::set<std::string_view>(day_codes.begin(), day_codes.end()).size(), 16u);
    EXPECT_EQ(first_filler.size(), 44u);
    EXPECT_EQ(second_filler.size(), 32u);
    EXPECT_TRUE(plain(first_filler) && plain(second_filler));
}

TEST_F(SaveFiles, ASaveWritesBothFilesByteForByteAndSaysGoodbye) {
    HeadlessConsole console;
    Game game{console, profiles::standard};
    game.pet = saved_pet(17, 123, -3, 15, 0, 7, 20);
    game.pet.sickness = 4;
    // Mode 1 of a PC text screen has 40 columns, so the check for 80 further down can pass only if
    // the save changes the mode itself.
    console.text_mode(1);
    // The save helper hides its console, and the goodbye text has to be read from the screen
    // afterwards, so the exit is caught here by a lambda called on the spot.
    EXPECT_EQ(([&]() -> std::optional<int> {
                  try {
                      save_and_exit(game);
                  } catch (const ProgramExit& end) {
                      return end.code;
                  }
                  return std::nullopt;
              })(),
              0);
    EXPECT_EQ(read_file("Live.dat"), "Live\r\n");
    // The lines run age code, weight, satiety, happiness, discipline, cleanliness, day code, then
    // the two fillers. Day 20 has no code, so its line is empty: that is the second of the two
    // line ends after the 7.
    EXPECT_EQ(read_file("Zorp.dat"), std::string(age_codes[17]) + "\r\n123\r\n-3\r\n15\r\n0\r\n7\r\n\r\n" +
                                         std::string(first_filler) + "\r\n" + std::string(second_filler) + "\r\n");
    EXPECT_EQ(listing(), "Live.dat Zorp.dat");
    EXPECT_EQ(console.screen().columns(), 80);
    EXPECT_EQ(console.row(1).substr(0, 27), " Tilanteesi on tallennettu ");
    EXPECT_EQ(console.row(2), std::string(80, ' '));
    // The row comes back as UTF-8 and substr counts bytes: the text has 18 characters, and its two
    // ä take two bytes each, which makes 20.
    EXPECT_EQ(console.row(3).substr(0, 20), " Hyviä pelihetkiä ");
    EXPECT_EQ(console.cell(1, 5).background, 1);
}

TEST_F(SaveFiles, WhatIsSavedLoadsBack) {
    struct Case {
        PetRecord saved;
        // Age and days are stored as codes, so a value outside the tables cannot come back; the
        // other five are written as numbers and return unchanged.
        std::int16_t loaded_age, loaded_days;
    };
    const Case cases[] = {
        {saved_pet(0, 5, 10, 10, 10, 10, 0), 0, 0},
        {saved_pet(3, 25, -7, -32768, 32767, -1, 15), 3, 15},
        {saved_pet(17, 175, 12, 9, 4, 8, 20), 17, 0},    // no code for day 20: it loads as 0
        {saved_pet(18, 185, 15, 15, 15, 15, 15), 18, 15},
        {saved_pet(19, 5, 10, 10, 10, 10, -1), 0, 0},    // no codes at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.age);
        ASSERT_EQ(save(c.saved), 0);
        Outcome back = load();
        ASSERT_FALSE(back.code);
        PetRecord expected = c.saved;
        expected.age = c.loaded_age;
        expected.days = c.loaded_days;
        EXPECT_EQ(back.pet, expected);
    }
}

TEST_F(SaveFiles, OnlyAFirstLineOfExactlyLiveLoadsThePet) {
    const PetRecord kept = saved_pet(6, 70, 11, 12, 13, 14, 3);
    // The pet a new game starts with: start_up must give exactly this when the marker is not
    // accepted.
    const PetRecord hatched = saved_pet(0, 5, 10, 10, 10, 10, 0);
    struct Case {
        const char* what;
        std::optional<std::string> live;  // nullopt: no Live.dat
        bool loads;
        std::optional<int> code;
    };
    // The first line ends at a carriage return, a line feed, byte 26 or the end of the file, and
    // must then equal Live in case and length. So "Live\rDed\n" loads, while "\nLive\n" has an
    // empty first line and starts a new pet. The literal with byte 26 is split before Ded because
    // D, e and d are hex digits that the escape would swallow.
    const Case cases[] = {
        {"Live", "Live\r\n", true, {}},
        {"Live without a line end", "Live", true, {}},
        {"Live and more lines", "Live\r\nDed\r\n", true, {}},
        {"Live then the end-of-file byte", std::string("Live\x1a" "Ded", 8), true, {}},
        {"Ded", "Ded\r\n", false, {}},
        {"lower case", "live\r\n", false, {}},
        {"a trailing blank", "Live \r\n", false, {}},
        {"Live with a Unix line end", "Live\n", true, {}},
        {"Live with a lone CR", "Live\rDed\n", true, {}},
        {"a Unix line end ends the line before Live", "\nLive\n", false, {}},
        {"empty", "", false, {}},
        {"the end-of-file byte first", std::string("\x1aLive", 5), false, {}},
        {"a huge first line", "Live" + std::string(300000, 'x') + "\r\n", false, {}},
        {"binary bytes", std::string("\0\xff\r\x1a\n\x80Live", 9), false, {}},
        {"missing", std::nullopt, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saving first puts a full Zorp.dat in place, so a rejected marker is the only reason left
        // for a new pet.
        ASSERT_EQ(save(kept), 0);
        std::filesystem::remove("Live.dat");
        if (c.live) write_file("Live.dat", *c.live);
        Outcome out = start();
        EXPECT_EQ(out.code, c.code);
        if (c.code) {
            EXPECT_EQ(out.report.substr(0, 21), "Runtime error 002 at ");
            continue;
        }
        EXPECT_EQ(out.pet, c.loads ? kept : hatched);
        EXPECT_EQ(read_file("Zorp.dat"), pet_file_bytes(kept));  // a new game writes nothing
    }
}

TEST_F(SaveFiles, TheLifeStatusIsReadNoFurtherThanItsFirst255Characters) {
    class CountedReads : public FileCalls {
    public:
        int reads = 0;

    protected:
        // Runs before each file call and answers 0, which means no fault, so the real call goes
        // ahead; the bool adds 1 for a read and 0 for another call.
        int fault_before(FileCall call) override {
            reads += call == FileCall::read;
            return 0;
        }
    };
    write_file("Live.dat", std::string(1 << 20, 'L'));  // a megabyte without a line end
    CountedReads calls;
    HeadlessConsole console;
    EXPECT_EQ(read_life_status(console, calls), std::string(255, 'L'));
    // A single read must supply the 255 characters; a reader that went on looking for the line end
    // through 1,048,576 bytes would normally need more.
    EXPECT_EQ(calls.reads, 1);
}

TEST_F(SaveFiles, ALiveMarkerWithoutAPetEndsWithError2) {
    write_file("Live.dat", "Live\r\n");
    Outcome out = start();
    EXPECT_EQ(out.code, 2);
    EXPECT_EQ(out.report.substr(0, 21), "Runtime error 002 at ");
}

TEST_F(SaveFiles, TheLoaderReadsNumbersItsOwnWayAndStopsAtABadOne) {
    const std::string age5(age_codes[5]);
    const std::string day9(day_codes[9]);
    struct Case {
        const char* what;
        std::string zorp;
        std::optional<int> code;
        PetRecord pet;  // when it loads
    };
    // A number skips blanks, tabs and line ends before it, takes an optional sign and digits, then
    // drops the rest of its line: " \t 40 kg" gives 40. A letter directly behind the digits, as in
    // 12a, is error 106, as is a value outside -32768 to 32767. Once the file has ended, the
    // remaining fields become 0: with 11 before byte 26, satiety is 11 and the later ones are 0.
    const Case cases[] = {
        {"letters for satiety", age5 + "\r\n40\r\nabc\r\n1\r\n1\r\n1\r\n" + day9 + "\r\n", 106, {}},
        {"a number with letters", age5 + "\r\n40\r\n12a\r\n1\r\n1\r\n1\r\n" + day9 + "\r\n", 106, {}},
        {"a sign alone", age5 + "\r\n-\r\n", 106, {}},
        {"above the 16-bit range", age5 + "\r\n32768\r\n", 106, {}},
        {"below the 16-bit range", age5 + "\r\n-32769\r\n", 106, {}},
        {"a huge number", age5 + "\r\n" + std::string(100000, '9') + "\r\n", 106, {}},
        {"the 16-bit limits", age5 + "\r\n32767\r\n-32768\r\n+7\r\n0007\r\n-0\r\n" + day9 + "\r\n", {},
         saved_pet(5, 32767, -32768, 7, 7, 0, 9)},
        {"cut short after line 2", age5 + "\r\n40\r\n", {}, saved_pet(5, 40, 0, 0, 0, 0, 0)},
        {"cut short inside line 1", age5.substr(0, 3), {}, saved_pet(0, 0, 0, 0, 0, 0, 0)},
        {"empty", "", {}, saved_pet(0, 0, 0, 0, 0, 0, 0)},
        {"no line end anywhere", age5, {}, saved_pet(5, 0, 0, 0, 0, 0, 0)},
        {"blanks, tabs and line ends before numbers, the rest of a line skipped",
         age5 + "\r\n \t 40 kg\r\n\r\n\r\n 3\x01\r\n9\r\n2\r\n4\r\n" + day9 + "\r\n", {},
         saved_pet(5, 40, 3, 9, 2, 4, 9)},
        {"Unix line ends, the rest of a line skipped up to one", age5 + "\n40 kg\n1\n2\n3\n4\n" + day9 + "\n", {},
         saved_pet(5, 40, 1, 2, 3, 4, 9)},
        {"lone CRs", age5 + "\r40\r1\r2\r3\r4\r" + day9 + "\r", {}, saved_pet(5, 40, 1, 2, 3, 4, 9)},
        {"DEL is no blank", age5 + "\r\n\x7f" "40\r\n", 106, {}},
        {"byte 26 ends the file", age5 + "\r\n40\r\n11\x1a\r\n12\r\n", {}, saved_pet(5, 40, 11, 0, 0, 0, 0)},
        {"an unknown age code", "Tok\r\n40\r\n1\r\n2\r\n3\r\n4\r\n" + day9 + "\r\n", {},
         saved_pet(0, 40, 1, 2, 3, 4, 9)},
        {"a code with a trailing blank", age5 + " \r\n40\r\n1\r\n2\r\n3\r\n4\r\n" + day9 + " \r\n", {},
         saved_pet(0, 40, 1, 2, 3, 4, 0)},
        {"a huge first line", std::string(1 << 20, 'Z') + "\r\n40\r\n1\r\n2\r\n3\r\n4\r\n", {},
         saved_pet(0, 40, 1, 2, 3, 4, 0)},
        {"binary bytes", std::string("\xff\0\x80\r\n\x80\x81\r\n", 9), 106, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("Zorp.dat", c.zorp);
        Outcome out = load();
        EXPECT_EQ(out.code, c.code);
        if (c.code) {
            EXPECT_EQ(out.report.substr(0, 21), "Runtime error " + std::to_string(*c.code) + " at ");
        } else {
            EXPECT_EQ(out.pet, c.pet);
        }
    }
}

TEST_F(SaveFiles, ADirectoryOrADeviceInPlaceOfAFileEndsWithAccessDenied) {
    std::filesystem::create_directory("Live.dat");
    EXPECT_EQ(start().code, 5);
    std::filesystem::remove("Live.dat");

    std::filesystem::create_directory("Zorp.dat");
    EXPECT_EQ(load().code, 5);
    EXPECT_EQ(save(saved_pet(1, 5, 10, 10, 10, 10, 1)), 5);  // a save cannot replace it either
    // With the pet file refused, no marker may appear, so the save has to put Zorp.dat in place
    // before Live.dat.
    EXPECT_FALSE(std::filesystem::exists("Live.dat"));

    std::filesystem::remove("Zorp.dat");
    std::filesystem::create_symlink("/dev/zero", "Zorp.dat");  // would feed the reader for ever
    EXPECT_EQ(load().code, 5);
}

// Fails the n-th file call with `error`, or stops the program dead there, as a power cut or kill -9 would.
class FailingCalls : public FileCalls {
public:
    // A type of its own, unrelated to ProgramExit, so the catch in save lets it through and the
    // test can tell a kill from an exit.
    struct Killed {};
    // Calls are numbered from 1, so a fail_at of 0 matches none and the object merely counts.
    FailingCalls(int fail_at, int error, bool kill) : fail_at_(fail_at), error_(error), kill_(kill) {}
    int calls = 0;

protected:
    int fault_before(FileCall) override {
        // Only the call whose number equals fail_at_ is hit; later ones get 0 again, so the
        // cleanup after a failure can work.
        if (++calls != fail_at_) return 0;
        if (kill_) throw Killed{};
        return error_;
    }

private:
    int fail_at_;
    int error_;
    bool kill_;
};

// A counting run finds how many file calls a save makes, then each call in turn is failed, and in
// a second pass killed, from the same starting files. Whatever the moment, Zorp.dat must be one of
// the two whole saves, and Live.dat may turn from Ded to Live only once the new pet is in place.
TEST_F(SaveFiles, ASaveCutOffAtAnyStepLeavesTheOldPetOrTheNewOne) {
    const PetRecord old_pet = saved_pet(4, 50, 9, 9, 9, 9, 7);
    const PetRecord new_pet = saved_pet(5, 60, 8, 8, 8, 8, 8);
    struct Before {
        const char* what;
        bool old_pet_alive;
        unsigned mode;  // of both files, which the new ones are given
    };
    for (Before before : {Before{"a living pet saved before", true, 0644},
                          Before{"a dead pet before, in files of mode 600", false, 0600}}) {
        // A killed save can leave its temporaries behind, so they are removed before the old state
        // is laid down again. The dead case is made by saving normally and then overwriting the
        // marker, which leaves the old pet's numbers in Zorp.dat.
        auto lay_down = [&] {
            std::filesystem::remove_all("Live.dat.tmp");
            std::filesystem::remove_all("Zorp.dat.tmp");
            ASSERT_EQ(save(old_pet), 0);
            if (!before.old_pet_alive) write_file("Live.dat", "Ded\r\n");
            for (const char* name : {"Live.dat", "Zorp.dat"}) chmod(name, before.mode);
        };
        lay_down();
        FailingCalls counting(0, 0, false);
        ASSERT_EQ(save(new_pet, counting), 0);
        const int steps = counting.calls;
        EXPECT_GE(steps, 10);  // open, write, flush, close and rename, twice
        for (bool kill : {false, true}) {
            for (int k = 1; k <= steps; ++k) {
                SCOPED_TRACE(std::string(before.what) + (kill ? ", killed" : ", failed") + " at call " +
                             std::to_string(k));
                lay_down();

                FailingCalls calls(k, EIO, kill);
                std::optional<int> code;
                bool killed = false;
                try {
                    code = save(new_pet, calls);
                } catch (const FailingCalls::Killed&) {
                    killed = true;  // (code is not to be trusted here: the assignment may have begun)
                }
                if (!killed && code == 0) {
                    // A call the save need not win (clearing the temporary's name): the pet is saved.
                    EXPECT_EQ(read_file("Zorp.dat"), pet_file_bytes(new_pet));
                    EXPECT_EQ(read_file("Live.dat"), "Live\r\n");
                    EXPECT_EQ(listing(), "Live.dat Zorp.dat");
                    continue;
                }
                // After a kill nothing can tidy up, so neither the exit code nor the listing is
                // checked then.
                if (!kill) {
                    EXPECT_EQ(code, 101);
                    EXPECT_EQ(listing(), "Live.dat Zorp.dat");  // the temporary is tidied away
                }
                Outcome now = start();
                ASSERT_FALSE(now.code);
                bool alive = read_file("Live.dat") == "Live\r\n";
                std::string zorp = read_file("Zorp.dat");
                EXPECT_TRUE(zorp == pet_file_bytes(old_pet) || zorp == pet_file_bytes(new_pet));
                if (alive) {
                    EXPECT_TRUE(now.pet == old_pet || now.pet == new_pet);
                    // The pet was dead and the marker now says Live, so the save got as far as its
                    // second file. If Zorp.dat still held the old pet here, the dead pet would be
                    // playing again.
                    if (!before.old_pet_alive) {
                        EXPECT_EQ(now.pet, new_pet);
                    }
                } else {
                    EXPECT_FALSE(before.old_pet_alive);  // a Ded marker only ever stays a Ded marker
                }
            }
        }
    }
    // Starts from what the last killed round left, without laying the files down again, so a later
    // save must still succeed over it.
    ASSERT_EQ(save(new_pet), 0);
    EXPECT_EQ(read_file("Live.dat"), "Live\r\n");
    EXPECT_EQ(read_file("Zorp.dat"), pet_file_bytes(new_pet));
}

TEST_F(SaveFiles, EachFailedCallReportsItsErrorNumber) {
    class FailFirst : public FileCalls {
    public:
        FailFirst(FileCall call, int error) : call_(call), error_(error) {}

    protected:
        // Fails each call of the chosen kind, not just the first, so a repeated attempt would meet
        // the same error.
        int fault_before(FileCall call) override { return call == call_ ? error_ : 0; }

    private:
        FileCall call_;
        int error_;
    };
    struct Case {
        const char* what;
        FileCall call;
        int error;
        bool saving;
        int code;
    };
    // The same errno gives different codes by direction: EIO is 101 while saving and 100 while
    // loading. EACCES and EPERM become 5, access denied, and ENOTDIR becomes 3.
    const Case cases[] = {
        {"open refused", FileCall::open, EACCES, true, 5},
        {"no such directory", FileCall::open, ENOTDIR, true, 3},
        {"disk full", FileCall::write, ENOSPC, true, 101},
        {"flush failed", FileCall::sync, EIO, true, 101},
        {"rename refused", FileCall::rename, EPERM, true, 5},
        {"read failed", FileCall::read, EIO, false, 100},
        {"close failed", FileCall::close, EIO, false, 100},
        {"open refused on reading", FileCall::open, EACCES, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(save(saved_pet(2, 5, 10, 10, 10, 10, 1)), 0);
        FailFirst calls(c.call, c.error);
        // The attempted save has age 3 and the earlier one age 2, so the last check can tell
        // whether the failed save touched Zorp.dat.
        EXPECT_EQ(c.saving ? save(saved_pet(3, 5, 10, 10, 10, 10, 1), calls) : load(calls).code, c.code);
        EXPECT_EQ(listing(), "Live.dat Zorp.dat");
        EXPECT_EQ(read_file("Zorp.dat"), pet_file_bytes(saved_pet(2, 5, 10, 10, 10, 10, 1)));
    }
}

}  // namespace
