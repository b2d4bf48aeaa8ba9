// The pet's life rules: the idle tick with its cut-back, penalty and death test, the counting events and
// the virus, the day event with the birthday, the lights and the farewell at 18.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "console/headless_console.h"
#include "core/life_rules.h"
#include "tests/temp_directory.h"

namespace {

// Drives single life rules against a pet record set to known values and compares the record, the
// scripted console and the save files afterwards. A rule receives the game, changes its pet and
// may pause, sound tones or wait for keys on the console, whose clock and key queue the tests then
// read. The end of the game arrives as a ProgramExit exception, while a wait for a key that was
// never scripted arrives as OutOfInput. Tests use that second exception to stop a rule halfway and
// inspect the screen it has drawn so far.
class LifeRules : public InTempDirectory {
protected:
    // The declaration order matters: the game is built on the console, and `pet` is a reference
    // into the game, so each must exist before the next.
    HeadlessConsole console;
    Game game{console, profiles::standard};
    PetRecord& pet = game.pet;

    void SetUp() override {
        InTempDirectory::SetUp();
        // At 10 the meters are clear of every limit of the idle tick: the cut-back above 15, the
        // penalty below 8 and death below 3. A test can therefore move one meter and see that rule
        // alone.
        pet.satiety = pet.happiness = pet.cleanliness = pet.discipline = 10;
    }

    // Runs `step`; the exit code if the game ended in it.
    std::optional<int> ends(const std::function<void()>& step) {
        // Only ProgramExit becomes a value. Other exceptions pass through and fail the test, so a
        // missing key is not mistaken for a death.
        try {
            step();
        } catch (const ProgramExit& end) {
            return end.code;
        }
        return std::nullopt;
    }
};

TEST_F(LifeRules, IdleTickCutsBackPenalisesAndTestsForDeathInThatOrder) {
    struct Case {
        const char* what;
        PetRecord before;
        bool dies;
        // Discipline comes first here but last in `pet_with`, so a row's two groups of numbers
        // must not be read column by column.
        std::int16_t discipline, satiety, happiness, cleanliness;  // after the tick, when it lives
        bool penalty_done;
    };
    auto pet_with = [](int satiety, int happiness, int cleanliness, int discipline, int sickness = 0,
                       bool penalty_done = false) {
        PetRecord p;
        p.satiety = static_cast<std::int16_t>(satiety);
        p.happiness = static_cast<std::int16_t>(happiness);
        p.cleanliness = static_cast<std::int16_t>(cleanliness);
        p.discipline = static_cast<std::int16_t>(discipline);
        p.sickness = static_cast<std::int16_t>(sickness);
        p.discipline_penalty_done = penalty_done;
        return p;
    };
    // The penalty takes 10 minus discipline from cleanliness for disciplines 4 to 7; at 3 and
    // below it takes nothing but still sets the flag. In the row about order, discipline 4 costs 6
    // and cleanliness 8 falls to 2, which kills; a death test made first would have seen 8 and let
    // the pet live. Rows that die carry zeros after the verdict, and these are not compared.
    const Case cases[] = {
        {"meters above 15 are cut back", pet_with(16, 200, 15, 32767), false, 15, 15, 15, 15, false},
        {"happiness 3 lives", pet_with(10, 3, 10, 10), false, 10, 10, 3, 10, false},
        {"happiness 2 dies", pet_with(10, 2, 10, 10), true, 0, 0, 0, 0, false},
        {"satiety 3 lives", pet_with(3, 10, 10, 10), false, 10, 3, 10, 10, false},
        {"satiety 2 dies", pet_with(2, 10, 10, 10), true, 0, 0, 0, 0, false},
        {"cleanliness 3 lives", pet_with(10, 10, 3, 10), false, 10, 10, 10, 3, false},
        {"cleanliness 2 dies", pet_with(10, 10, 2, 10), true, 0, 0, 0, 0, false},
        {"sickness 5 lives", pet_with(10, 10, 10, 10, 5), false, 10, 10, 10, 10, false},
        {"sickness 6 dies", pet_with(10, 10, 10, 10, 6), true, 0, 0, 0, 0, false},
        {"discipline 8 costs nothing", pet_with(10, 10, 10, 8), false, 8, 10, 10, 10, false},
        {"discipline 7 costs 3", pet_with(10, 10, 10, 7), false, 7, 10, 10, 7, true},
        {"discipline 6 costs 4", pet_with(10, 10, 10, 6), false, 6, 10, 10, 6, true},
        {"discipline 5 costs 5", pet_with(10, 10, 10, 5), false, 5, 10, 10, 5, true},
        {"discipline 4 costs 6", pet_with(10, 10, 10, 4), false, 4, 10, 10, 4, true},
        {"discipline 3 only sets the flag", pet_with(10, 10, 10, 3), false, 3, 10, 10, 10, true},
        {"discipline -10 does not kill", pet_with(10, 10, 10, -10), false, -10, 10, 10, 10, true},
        {"no second penalty while the flag stands", pet_with(10, 10, 10, 4, 0, true), false, 4, 10, 10, 10, true},
        {"the penalty is taken before the death test", pet_with(10, 10, 8, 4), true, 0, 0, 0, 0, false},
        {"a cut-back meter is tested as 15", pet_with(10, 10, 16, 9), false, 9, 10, 10, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessConsole fresh;
        Game g{fresh, profiles::standard};
        g.pet = c.before;
        fresh.press("\r\r");  // the two Enters the cross waits for, should the pet die
        // A row that died leaves its "Ded" file behind; without the removal, the next dying row
        // could pass without writing anything.
        std::remove("Live.dat");
        std::optional<int> end;
        try {
            idle_tick(g);
        } catch (const ProgramExit& e) {
            end = e.code;
        }
        if (c.dies) {
            // An empty optional never equals 0, so a pet that survives by mistake fails here.
            EXPECT_EQ(end, 0);
            EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
            EXPECT_EQ(fresh.keys_waiting(), 0u);
            continue;
        }
        // Stops the whole test, since the meters mean nothing once the game has ended.
        ASSERT_FALSE(end);
        // Both Enters are still queued: a tick that the pet survives takes no key.
        EXPECT_EQ(fresh.keys_waiting(), 2u);
        EXPECT_EQ(g.pet.discipline, c.discipline);
        EXPECT_EQ(g.pet.satiety, c.satiety);
        EXPECT_EQ(g.pet.happiness, c.happiness);
        EXPECT_EQ(g.pet.cleanliness, c.cleanliness);
        EXPECT_EQ(g.pet.discipline_penalty_done, c.penalty_done);
    }
}

TEST_F(LifeRules, IdleTickPausesHandsOnTheDayAndDrawsAfreshFromTheClock) {
    pet.days = 14;
    // A colour other than the expected 1, so that the check below proves the tick sets it.
    console.text_background(3);
    int draw = idle_tick(game);
    EXPECT_EQ(console.now_ms(), 300);
    EXPECT_EQ(game.scenes.sky_selector, 14);
    EXPECT_EQ(console.screen().colours().background, 1);
    RandomGenerator expected;
    // The tick seeds its generator from the console's clock, so a second generator given the same
    // reading must repeat its first number, from 0 to 25.
    expected.reseed(console.read_clock());
    EXPECT_EQ(draw, expected.random_below(26));
}

TEST_F(LifeRules, CountingEventsFireOnEveryPeriodthCallOnly) {
    struct Case {
        const char* what;
        void (*event)(Game&);
        std::int16_t PetRecord::*meter;
        int period;
        int smallest, largest;  // the change when it fires
    };
    const Case cases[] = {
        {"satiety", satiety_loss_event, &PetRecord::satiety, 3, -3, -1},
        {"happiness", happiness_loss_event, &PetRecord::happiness, 3, -3, -1},
        {"discipline", discipline_loss_event, &PetRecord::discipline, 3, -4, -2},
        {"cleanliness", cleanliness_loss_event, &PetRecord::cleanliness, 4, -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessConsole fresh;
        Game g{fresh, profiles::standard};
        g.pet.*c.meter = 100;  // far from the virus's reach
        // Three full periods show that the counter starts over after firing: a period of 3 fires
        // on calls 3, 6 and 9.
        for (int call = 1; call <= 3 * c.period; ++call) {
            std::int16_t before = g.pet.*c.meter;
            std::int64_t start = fresh.now_ms();
            c.event(g);
            int changed = g.pet.*c.meter - before;
            if (call % c.period == 0) {
                EXPECT_GE(changed, c.smallest) << call;
                EXPECT_LE(changed, c.largest) << call;
                // The pause belongs to the random draw, so calls that merely count take no time.
                EXPECT_EQ(fresh.now_ms() - start, 100) << call;
            } else {
                EXPECT_EQ(changed, 0) << call;
                EXPECT_EQ(fresh.now_ms(), start) << call;
            }
        }
    }
}

TEST_F(LifeRules, DisciplineEventForgetsTheTrainingOnEveryCall) {
    pet.training_count = 2;
    discipline_loss_event(game);
    EXPECT_EQ(pet.training_count, 0);
    // This is the first of three calls, so the meter stays put although the training is already
    // forgotten.
    EXPECT_EQ(pet.discipline, 10);
}

TEST_F(LifeRules, DirtLetsTheVirusInAndEveryThirdVirusCallRaisesTheAlarm) {
    pet.cleanliness = 7;
    // With a period of 4, a count of 3 makes the very next call fire.
    pet.cleanliness_loss_count = 3;
    cleanliness_loss_event(game);  // the virus's first call: counted, no alarm
    EXPECT_EQ(pet.virus_count, 1);
    EXPECT_TRUE(console.tones().empty());
    EXPECT_EQ(pet.sickness, 0);

    pet.cleanliness = 10;
    pet.cleanliness_loss_count = 3;
    cleanliness_loss_event(game);  // clean enough: the virus is not called
    EXPECT_EQ(pet.virus_count, 1);

    pet.cleanliness = 7;
    pet.virus_count = 2;
    pet.cleanliness_loss_count = 3;
    console.goto_xy(5, 20);
    // The two earlier firings have already moved the clock, so times are taken relative to this
    // point.
    std::int64_t start = console.now_ms();
    cleanliness_loss_event(game);
    EXPECT_EQ(pet.virus_count, 0);
    EXPECT_EQ(pet.happiness, 7);
    EXPECT_GE(pet.sickness, 1);
    EXPECT_LE(pet.sickness, 3);
    // The first tone falls exactly at `start`, ahead of the cleanliness event's own pause and
    // draw. The virus is thus let in by the 7 set above, not by the meter after its loss.
    const std::vector<ToneRecord> alarm = {
        {start, 225, 100}, {start + 200, 225, 100}, {start + 400, 225, 100}, {start + 600, 225, 100}};
    EXPECT_EQ(console.tones(), alarm);
    // alarm 700 ms, 500 ms after it, and a 100 ms pause before each of the two draws
    EXPECT_EQ(console.now_ms() - start, 1400);
    // The text begins with a space at column 5, so its first letter stands in column 6 and the
    // cell checked next is that coloured blank.
    EXPECT_EQ(console.row(20).substr(0, 27), "     VIRUES VIRUES VIRUES!!");
    EXPECT_EQ(console.cell(5, 20).foreground, 4);
    EXPECT_TRUE(console.cell(5, 20).blink);
    EXPECT_EQ(console.screen().cursor_row(), 21);
    EXPECT_TRUE(console.screen().colours().blink);  // the blinking red stays selected
}

TEST_F(LifeRules, TheDayEventThatReachesDay15IsTheBirthday) {
    pet.days = 14;
    pet.age = 4;
    pet.weight = 30;
    pet.sleep_count = 5;
    day_event(game);
    // The scenes get the day as it was before the count went up: 14, not 15.
    EXPECT_EQ(game.scenes.sky_selector, 14);
    EXPECT_EQ(pet.days, 15);
    EXPECT_EQ(pet.age, 5);
    EXPECT_EQ(pet.weight, 40);
    EXPECT_EQ(pet.sleep_count, 0);
    // From 10 each, the birthday takes 3 happiness, 5 satiety, 3 discipline and 2 cleanliness.
    EXPECT_EQ(pet.happiness, 7);
    EXPECT_EQ(pet.satiety, 5);
    EXPECT_EQ(pet.discipline, 7);
    EXPECT_EQ(pet.cleanliness, 8);

    for (int expected_days : {16, 17, 18, 19, 20}) {  // past 15 the days only count on
        day_event(game);
        EXPECT_EQ(pet.days, expected_days);
        EXPECT_EQ(pet.age, 5);
        EXPECT_EQ(game.scenes.sky_selector, expected_days - 1);
    }
}

TEST_F(LifeRules, ABirthdayAt17LeavesThePetLivingAt18) {
    pet.days = 14;
    pet.age = 17;
    // Reaching 18 does not end the game inside the day event; the farewell is a separate call,
    // which the main loop makes on a later pass.
    EXPECT_FALSE(ends([&] { day_event(game); }));
    EXPECT_EQ(pet.age, 18);
}

TEST_F(LifeRules, TogglingTheLightsTwiceBringsThemBackWithTheDreamForgotten) {
    pet.dreamed = true;
    toggle_lights(game);
    EXPECT_TRUE(pet.lights_off);
    // Switching off keeps the flag and switching on clears it. A flag left standing would keep the
    // next sleep watch from dreaming at its usual step.
    EXPECT_TRUE(pet.dreamed);
    toggle_lights(game);
    EXPECT_FALSE(pet.lights_off);
    EXPECT_FALSE(pet.dreamed);
}

TEST_F(LifeRules, ComingOfAgeShowsTheFarewellWaitsForAKeyAndEndsInDeath) {
    // With no key scripted, the call stops at the farewell's own wait, which leaves its text on
    // the screen to be read.
    EXPECT_THROW(coming_of_age(game), OutOfInput);
    const char* expected[] = {
        " Lemmikkisi on tullut jo 18 vuotiaaksi.",
        "",
        " Tiedän että tämä on sinulle vaikea asia",
        "",
        " mutta ZORP petoeläin TOK on kuollut ja",
        "",
        " ja on aika heittää multaa päälle.",
        "",
        "",
        " Terveisin Vosku",
        "",
    };
    for (int r = 1; r <= 11; ++r) {
        std::string want = expected[r - 1];
        std::string got = console.row(r);
        EXPECT_EQ(got.substr(0, want.size()), want) << "row " << r;
        // Everything after the expected text must be blank, so an empty string demands an empty
        // row.
        EXPECT_EQ(got.find_first_not_of(' ', want.size()), std::string::npos) << "row " << r;
    }
    EXPECT_EQ(console.screen().columns(), 40);
    EXPECT_EQ(console.cell(2, 1).foreground, 1);

    HeadlessConsole keyed;
    Game g{keyed, profiles::standard};
    keyed.press("q");
    EXPECT_THROW(coming_of_age(g), OutOfInput);  // the farewell has taken its key; the cross waits for Enter
    // The death is on file before the cross gets its first Enter, so leaving the program at the
    // cross does not bring the pet back.
    EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
    EXPECT_EQ(keyed.screen().columns(), 80);
    // The farewell hands the cross an 80-column screen cleared in blue, and the cross is drawn on red.
    EXPECT_EQ(keyed.cell(80, 1).background, 1);
    EXPECT_EQ(keyed.cell(32, 1).background, 4);
    // Nothing is left of the farewell's first line, and the cross's red starts further right.
    EXPECT_EQ(keyed.row(1).substr(0, 31), std::string(31, ' '));

    HeadlessConsole ended;
    Game e{ended, profiles::standard};
    ended.press("q\r\r");
    EXPECT_EQ(ends([&] { coming_of_age(e); }), 0);
    EXPECT_EQ(ended.keys_waiting(), 0u);
    EXPECT_EQ(ended.screen().columns(), 80);
    EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
}

}  // namespace
