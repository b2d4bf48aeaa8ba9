// The care actions' rules: who refuses, what each meter and counter does, when the pet dies, and what the
// player sees and hears meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "actions/care_animations.h"
#include "actions/refusal_and_joy.h"
#include "console/headless_console.h"
#include "core/care_actions.h"
#include "temp_directory.h"

// Runs bathing, airing, first aid, training and play on a headless console and compares the pet's
// record with what each should leave. A table covers the single actions: its rows set up a pet,
// run one action and compare the whole record with a copy changed only as the row says. Sounds are
// compared with those of the animations run alone, so their order counts too. A death arrives as a
// ProgramExit exception. Longer tests repeat actions on one pet, follow the airing along the
// virtual clock and predict the draw that play makes.
void PrintTo(const PetRecord& p, std::ostream* os) {
    *os << "{happiness " << p.happiness << ", cleanliness " << p.cleanliness << ", discipline " << p.discipline
        << ", sickness " << p.sickness << ", airing_count " << p.airing_count << ", training_count "
        << p.training_count << ", discipline_penalty_done " << p.discipline_penalty_done << "}";
}

namespace {

// A death writes Live.dat; each test that can kill the pet runs in a TemporaryDirectory of its own.

std::string live_dat() {
    // Binary mode keeps the "\r\n" as it stands on disk on every platform. If the file is absent,
    // nothing is copied and the result is an empty string, so a comparison with the expected text
    // fails instead of throwing.
    std::ifstream in("Live.dat", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What an animation sounds like, heard on a console of its own: the care actions are checked by the tones
// they make, which tells which animations (and which of the pet's answers) they played.
using Tones = std::vector<std::pair<int, std::int64_t>>;
// Each value stands for one animation call in the switch of tones_of; a new value needs a case
// there, or it adds no tones to the expected sound.
enum class Shown { bath, first_aid, training, joy, sulk };

// Start times are left out on purpose: the expected tones come from separate consoles whose clocks
// each start afresh, so only pitch, length and order can be compared.
Tones tones_of(const HeadlessConsole& console) {
    Tones tones;
    for (const ToneRecord& t : console.tones()) tones.emplace_back(t.hz, t.length_ms);
    return tones;
}
// Plays each listed animation on a fresh console and joins the tones in list order. The standard
// tempo is fixed here, so the result fits only games that run with that profile. The age matters
// for joy and sulk alone.
Tones tones_of(std::initializer_list<Shown> shown, std::int16_t age) {
    Tones all;
    for (Shown s : shown) {
        HeadlessConsole console;
        Stage stage{console, profiles::standard};
        switch (s) {
            case Shown::bath: bath_animation(stage); break;
            case Shown::first_aid: first_aid_animation(stage); break;
            case Shown::training: training_animation(stage); break;
            case Shown::joy: rejoice(stage, age); break;
            case Shown::sulk: refuse(stage, age); break;
        }
        Tones t = tones_of(console);
        all.insert(all.end(), t.begin(), t.end());
    }
    return all;
}

// A seed from which the next draw of three gives `outcome`.
std::uint32_t seed_for(int outcome) {
    // Tries seeds from 1 upwards, each on a fresh generator, and returns the first that fits.
    // There is no upper limit, so the outcome must be 0, 1 or 2; any other value would keep the
    // loop running.
    for (std::uint32_t s = 1;; ++s) {
        RandomGenerator g;
        g.set_seed(s);
        if (g.random_below(3) == outcome) return s;
    }
}

// Background 4 matters to the airing test, which tells the flashes from the menu by a cell's
// background.
void menu_state(Console& console) {
    console.text_mode(1);
    console.text_background(4);
    console.text_color(1);
}

// One row of the table. The two functions work on records, not on the game: the first prepares the
// pet, the second is applied to a copy of the prepared pet, so a field it does not mention must
// come out unchanged.
struct Rule {
    const char* name;
    void (*action)(Game&);
    std::function<void(PetRecord&)> before;
    std::function<void(PetRecord&)> after;  // what the action changes
    // The order is the order of playing; an empty list demands silence. An initializer_list does
    // not own its elements, which live as long as the table, so rows are for use inside the test.
    std::initializer_list<Shown> shown;
    bool dies = false;
    // A value of -1 leaves the generator alone and skips the check on its state afterwards.
    int bath_draw = -1;  // forced through the generator's state
};

TEST(CareActions, FollowTheirRules) {
    TemporaryDirectory scratch;
    using P = PetRecord&;
    // Rows sit on both sides of each limit. A bath adds 3 on draws 0 and 1 and 4 on draw 2, so
    // from 6 it ends at 9 with joy or at 10 without. Lessons at discipline 15 count twice: from
    // count 1 the pet lands on 3 and pays 5 plus 1, happiness 9 to 3, while from count 2 it jumps
    // to 4 and pays only 1. The airing death is likewise tied to sickness being exactly 5: a
    // fourth airing takes 2 to 5 and kills, but 3 to 6 does not.
    const Rule rules[] = {
        // The bath.
        {"bath at 15 only refuses", bathe, [](P p) { p.cleanliness = 15; }, [](P) {}, {Shown::sulk}},
        {"bath at 14, draw 0", bathe, [](P p) { p.cleanliness = 14; }, [](P p) { p.cleanliness = 17; },
         {Shown::bath}, false, 0},
        {"bath at 14, draw 2", bathe, [](P p) { p.cleanliness = 14; }, [](P p) { p.cleanliness = 18; },
         {Shown::bath}, false, 2},
        {"bath at 6, draw 0: joy", bathe, [](P p) { p.cleanliness = 6; }, [](P p) { p.cleanliness = 9; },
         {Shown::bath, Shown::joy}, false, 0},
        {"bath at 6, draw 1: joy", bathe, [](P p) { p.cleanliness = 6; }, [](P p) { p.cleanliness = 9; },
         {Shown::bath, Shown::joy}, false, 1},
        {"bath at 6, draw 2: no joy at 10", bathe, [](P p) { p.cleanliness = 6; }, [](P p) { p.cleanliness = 10; },
         {Shown::bath}, false, 2},
        {"bath of a dirty one", bathe, [](P p) { p.cleanliness = -20; }, [](P p) { p.cleanliness = -16; },
         {Shown::bath, Shown::joy}, false, 2},

        // Airing.
        {"first airing", air_room, [](P p) { p.happiness = 8; p.cleanliness = 8; },
         [](P p) { p.airing_count = 1; p.happiness = 9; p.cleanliness = 9; }, {}},
        {"airing at happiness 15", air_room, [](P p) { p.happiness = 15; p.cleanliness = 8; },
         [](P p) { p.airing_count = 1; p.happiness = 16; p.cleanliness = 9; }, {}},
        {"airing above 15 gives nothing", air_room, [](P p) { p.happiness = 16; p.cleanliness = 8; },
         [](P p) { p.airing_count = 1; }, {}},
        {"fourth airing makes sick", air_room, [](P p) { p.airing_count = 3; p.happiness = 5; p.cleanliness = 5; },
         [](P p) { p.airing_count = 4; p.happiness = 6; p.cleanliness = 6; p.sickness = 3; }, {}},
        {"fourth airing at sickness 3 survives", air_room, [](P p) { p.airing_count = 3; p.sickness = 3; },
         [](P p) { p.airing_count = 4; p.happiness = 1; p.cleanliness = 1; p.sickness = 6; }, {}},
        {"fourth airing at sickness 2 kills", air_room, [](P p) { p.airing_count = 3; p.sickness = 2; },
         [](P p) { p.airing_count = 4; p.happiness = 1; p.cleanliness = 1; p.sickness = 5; }, {}, true},
        {"airing at sickness 5 kills", air_room, [](P p) { p.sickness = 5; },
         [](P p) { p.airing_count = 1; p.happiness = 1; p.cleanliness = 1; }, {}, true},
        {"fifth airing refused", air_room, [](P p) { p.airing_count = 4; p.happiness = 9; p.cleanliness = 9; },
         [](P p) { p.happiness = 7; p.cleanliness = 8; }, {Shown::sulk}},

        // First aid.
        {"first aid to a healthy pet", give_first_aid, [](P p) { p.airing_count = 2; }, [](P) {}, {Shown::sulk}},
        {"first aid to a sick pet", give_first_aid, [](P p) { p.sickness = 2; p.airing_count = 4; p.happiness = 4; },
         [](P p) { p.sickness = 0; p.airing_count = 0; p.happiness = 6; }, {Shown::first_aid, Shown::joy}},
        {"first aid below zero does nothing", give_first_aid, [](P p) { p.sickness = -1; p.airing_count = 3; },
         [](P) {}, {}},

        // Training.
        {"training at 10", train, [](P p) { p.discipline = 10; p.happiness = 9; p.discipline_penalty_done = true; },
         [](P p) { p.training_count = 1; p.discipline = 12; p.discipline_penalty_done = false; }, {Shown::training}},
        {"training at 14", train, [](P p) { p.discipline = 14; p.happiness = 9; },
         [](P p) { p.training_count = 1; p.discipline = 16; p.happiness = 8; }, {Shown::training}},
        {"training at 15 counts twice", train, [](P p) { p.discipline = 15; p.happiness = 9; },
         [](P p) { p.training_count = 2; p.discipline = 17; p.happiness = 8; }, {Shown::training}},
        {"third lesson costs 5", train, [](P p) { p.training_count = 2; p.discipline = 4; p.happiness = 9; },
         [](P p) { p.training_count = 3; p.discipline = 6; p.happiness = 4; }, {Shown::training}},
        {"stepping onto 3", train, [](P p) { p.training_count = 1; p.discipline = 15; p.happiness = 9; },
         [](P p) { p.training_count = 3; p.discipline = 17; p.happiness = 3; }, {Shown::training}},
        {"stepping over 3", train, [](P p) { p.training_count = 2; p.discipline = 15; p.happiness = 9; },
         [](P p) { p.training_count = 4; p.discipline = 17; p.happiness = 8; }, {Shown::training}},
        {"fifth lesson kills", train,
         [](P p) { p.training_count = 4; p.discipline = 4; p.discipline_penalty_done = true; },
         [](P p) { p.training_count = 5; }, {}, true},
        {"stepping onto 5 kills", train, [](P p) { p.training_count = 3; p.discipline = 15; },
         [](P p) { p.training_count = 5; }, {}, true},
        {"stepping over 5", train, [](P p) { p.training_count = 4; p.discipline = 15; p.happiness = 9; },
         [](P p) { p.training_count = 6; p.discipline = 17; p.happiness = 8; }, {Shown::training}},
    };

    // Console and game are built anew for each row, so clock, keys, tones and pet start fresh;
    // only the file on disk outlasts a row.
    for (const Rule& rule : rules) {
        HeadlessConsole console;
        menu_state(console);
        Game game{console, profiles::standard};
        // The same age is given to tones_of below, since the tones of joy and sulking are asked
        // for by age. It is set before the row's own preparation, which could still change it.
        game.pet.age = 3;
        rule.before(game.pet);
        // The copy must be taken between the two calls: earlier it would lack the prepared values,
        // and after the action it would already hold the result.
        PetRecord expected = game.pet;
        rule.after(expected);
        std::uint32_t seed = rule.bath_draw >= 0 ? seed_for(rule.bath_draw) : 0;
        if (rule.bath_draw >= 0) console.random().set_seed(seed);
        // Clears the file of an earlier death, which would otherwise satisfy the check for this
        // row. Removing a file that does not exist is no error.
        std::filesystem::remove("Live.dat");
        if (rule.dies) console.press("\r\r");  // the cross waits for Enter twice

        try {
            // Either path is checked: returning from a fatal action fails the first expectation,
            // and leaving by ProgramExit from a harmless one fails the second.
            rule.action(game);
            EXPECT_FALSE(rule.dies) << rule.name;
        } catch (const ProgramExit& exit) {
            EXPECT_TRUE(rule.dies) << rule.name;
            EXPECT_EQ(exit.code, 0) << rule.name;
            EXPECT_EQ(live_dat(), "Ded\r\n") << rule.name;
            EXPECT_EQ(console.now_ms(), 0) << rule.name << ": nothing plays after the death";
            // Both queued Enters must have been used up, which shows that the cross waited for two
            // of them and not one.
            EXPECT_EQ(console.keys_waiting(), 0u) << rule.name;
        }
        // Reached after a death as well, so the record is also checked as it stood at the moment
        // of dying: the fifth lesson has raised the count to 5 but left discipline at 4.
        EXPECT_EQ(game.pet, expected) << rule.name;
        EXPECT_EQ(tones_of(console), tones_of(rule.shown, 3)) << rule.name;
        if (rule.bath_draw >= 0) {
            RandomGenerator next;  // one draw, straight on from the seed: no reseed
            next.set_seed(seed);
            next.random_below(3);
            EXPECT_EQ(console.random().seed(), next.seed()) << rule.name;
        }
    }
}

// Happiness runs 5 to 9 over four airings, down to 5 over two refusals at 2 each, and up to 7 by
// first aid. Cleanliness also reaches 9 but loses only 1 per refusal, ending at 7. No scratch
// directory is needed, as sickness stops at 3 and the pet lives.
TEST(CareActions, AiringsMakeSickUntilFirstAidResetsTheCount) {
    HeadlessConsole console;
    menu_state(console);
    Game game{console, profiles::standard};
    game.pet.happiness = game.pet.cleanliness = 5;
    for (int airing = 1; airing <= 4; ++airing) {
        air_room(game);
        EXPECT_EQ(game.pet.airing_count, airing);
    }
    EXPECT_EQ(game.pet.sickness, 3);
    EXPECT_EQ(game.pet.happiness, 9);
    for (int refused = 1; refused <= 2; ++refused) {
        // A full airing lasts 23600 ms, so a shorter stretch of the virtual clock proves that the
        // refusal took its place.
        std::int64_t before = console.now_ms();
        air_room(game);
        EXPECT_EQ(game.pet.airing_count, 4);
        EXPECT_LT(console.now_ms() - before, 23600);  // no flashes, no message
    }
    EXPECT_EQ(game.pet.happiness, 5);
    EXPECT_EQ(game.pet.cleanliness, 7);
    give_first_aid(game);
    EXPECT_EQ(game.pet.airing_count, 0);
    EXPECT_EQ(game.pet.sickness, 0);
    EXPECT_EQ(game.pet.happiness, 7);
    air_room(game);
    EXPECT_EQ(game.pet.airing_count, 1);
    EXPECT_EQ(game.pet.sickness, 0);
}

TEST(CareActions, LessonsCountUpAndTheFifthIsFatal) {
    TemporaryDirectory scratch;
    HeadlessConsole console;
    menu_state(console);
    Game game{console, profiles::standard};
    game.pet.happiness = 12;
    // Only the third lesson takes happiness, 12 to 7. Discipline is 6 at most when a lesson
    // starts, well below 15, so each lesson counts once.
    const int happiness_after[] = {12, 12, 7, 7};
    for (int lesson = 1; lesson <= 4; ++lesson) {
        // Training leaves the console in text mode 3, so the menu's mode and colours are set again
        // before each lesson.
        menu_state(console);
        train(game);
        EXPECT_EQ(game.pet.training_count, lesson);
        EXPECT_EQ(game.pet.discipline, 2 * lesson);
        EXPECT_EQ(game.pet.happiness, happiness_after[lesson - 1]);
    }
    console.press("\r\r");
    EXPECT_THROW(train(game), ProgramExit);
    EXPECT_EQ(game.pet.discipline, 8);  // no gain after the death

    // Lessons that always start at 15 count 2, 4, 6, ...: neither the penalty nor the death comes.
    Game strict{console, profiles::standard};
    strict.pet.happiness = 12;
    for (int lesson = 1; lesson <= 5; ++lesson) {
        // Set back to 15 every time because a lesson raises it to 17. The count then passes 2, 4,
        // 6, 8, 10 and misses both 3 and 5, while each lesson costs 1 happiness.
        strict.pet.discipline = 15;
        train(strict);
        EXPECT_EQ(strict.pet.training_count, 2 * lesson);
        EXPECT_EQ(strict.pet.happiness, 12 - lesson);
    }
}

TEST(CareActions, TheAiringFlashesThenShowsItsMessageForTwentyThreePointSixSeconds) {
    struct Moment {
        std::int64_t ms;
        int mode;
        int background;
    };
    // Three flashes to background 1 are sampled between stretches of the menu's 4. By 13600 ms the
    // message screen in mode 3 is up, 10000 ms before the end.
    const Moment moments[] = {{1500, 1, 4}, {3500, 1, 1}, {4500, 1, 4}, {7000, 1, 1},
                              {7500, 1, 4}, {10500, 1, 1}, {10600, 1, 4}, {13600, 3, 1}};
    for (const Moment& m : moments) {
        HeadlessConsole console;
        menu_state(console);
        Game game{console, profiles::standard};
        // The break ends the action by an exception, and the console keeps the screen of that
        // moment for the checks below.
        console.press_break_at(m.ms);
        EXPECT_THROW(air_room(game), ProgramExit) << m.ms;
        EXPECT_EQ(console.screen().mode(), m.mode) << m.ms;
        EXPECT_EQ(console.cell(5, 5).background, m.background) << m.ms;
        EXPECT_EQ(console.cell(5, 5).glyph, ' ') << m.ms;
    }

    // Both tempos must give the same length, so the airing does not follow the tempo profile. The
    // waiting key must neither shorten it nor be taken.
    for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
        HeadlessConsole console;
        menu_state(console);
        Game game{console, *tempo};
        console.press("k");
        air_room(game);
        EXPECT_EQ(console.now_ms(), 23600);
        EXPECT_TRUE(console.tones().empty());
        EXPECT_EQ(console.keys_waiting(), 1u);
        EXPECT_EQ(console.screen().mode(), 3);
        // Rows are compared over the full 80 columns: 21 blanks, 28 characters and 31 blanks here.
        EXPECT_EQ(console.row(10), std::string(21, ' ') + "Vanha ilma ulos, uusi sisään" + std::string(31, ' '));
        EXPECT_EQ(console.row(11), std::string(20, ' ') + "Ja niin on taas hyvä hengittää!" + std::string(29, ' '));
        EXPECT_EQ(console.cell(22, 10), (Cell{'V', 0, 1, false}));
    }
}

TEST(CareActions, PlayRaisesHappinessByThreeToFiveWhateverTheGame) {
    // Indexed by the draw, and not in rising order: 0 gives 3, 1 gives 5 and 2 gives 4, so
    // happiness 14 becomes 17, 19 or 18.
    const int gain_of_draw[3] = {3, 5, 4};
    bool seen[3] = {};
    // Games started at different moments, until every draw has come up.
    for (int start = 0; start < 60 && !(seen[0] && seen[1] && seen[2]); ++start) {
        HeadlessConsole console;
        menu_state(console);
        // Seconds and hundredths both change with the start, so the clock that seeds the generator
        // differs: start 20 gives 20 seconds and 40 hundredths.
        console.set_time_of_day(8, 15, start % 60, start * 7 % 100);
        Game game{console, profiles::standard};
        game.pet.happiness = 14;
        // Enough turns for any run of draws; a key left over ends the end screen.
        for (int turn = 1; turn <= 40; ++turn) {
            console.press_at(turn * 100000LL, "1");
            console.press_at(turn * 100000LL + 30000, "x");
        }
        play(game);
        // The prediction holds only while the virtual clock stands still between the draw in play
        // and this reading; a pause added after the draw would change the seed.
        RandomGenerator generator;  // the draw right after reseeding from the clock as play left it
        generator.reseed(console.read_clock());
        int draw = generator.random_below(3);
        seen[draw] = true;
        EXPECT_EQ(game.pet.happiness, 14 + gain_of_draw[draw]) << start;
    }
    // Without this the test could pass with one of the three gains untried.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
