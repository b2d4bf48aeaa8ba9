// The main loop and the menu: the whole run from start-up to its end, the credit check, the idle loop and
// its alarm, the tick tables, the menu's screen and confirmation, the lights and the sleep watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "console/headless_console.h"
#include "core/life_rules.h"
#include "core/main_loop.h"
#include "core/menu.h"
#include "core/read_choice.h"
#include "core/save_files.h"
#include "actions/dream_and_death.h"
#include "actions/refusal_and_joy.h"
#include "scenes/scenery.h"
#include "scenes/idle_walks.h"
#include "scenes/idle_special_scenes.h"
#include "tests/temp_directory.h"

namespace {

class MainLoop : public InTempDirectory {
protected:
    HeadlessConsole console;
    Game game{console, profiles::standard};
    PetRecord& pet = game.pet;

    void SetUp() override {
        InTempDirectory::SetUp();
        pet.satiety = pet.happiness = pet.cleanliness = pet.discipline = 10;
        pet.weight = 5;
    }

    // Runs `step`; the exit code if the program ended in it.
    static std::optional<int> ends(const std::function<void()>& step) {
        try {
            step();
        } catch (const ProgramExit& end) {
            return end.code;
        }
        return std::nullopt;
    }

    std::vector<int> tone_frequencies() const { return menu_tones(console); }

    // The menu's own tones, the highlight's click and the wrong key's beep, without the animations' music.
    static std::vector<int> menu_tones(const HeadlessConsole& c, const TempoProfile& tempo = profiles::standard) {
        std::vector<int> hz;
        for (const ToneRecord& t : c.tones()) {
            if ((t.hz == 100 && t.length_ms == tempo.core.highlight_tone_ms) ||
                (t.hz == 888 && t.length_ms == tempo.core.wrong_key_tone_ms))
                hz.push_back(t.hz);
        }
        return hz;
    }

    // How long an animation takes, played on a console of its own.
    static std::int64_t length_of(const std::function<void(const Stage&)>& animation,
                                  const TempoProfile& tempo = profiles::standard) {
        HeadlessConsole c;
        animation(Stage{c, tempo});
        return c.now_ms();
    }
};

// --- The whole run ---------------------------------------------------------------------------------------

TEST_F(MainLoop, WithoutLiveDatTheGameStopsWithError2) {
    ProgramExit end = run_game(console, profiles::standard);
    EXPECT_EQ(end.code, 2);
    EXPECT_EQ(end.report.substr(0, 21), "Runtime error 002 at ");
    EXPECT_EQ(listing(), "");
}

TEST_F(MainLoop, ANewPetHatchesAndACareActionLeadsToTheNextPass) {
    write_file("Live.dat", "Ded\r\n");
    // A key ends the first idle screen, 1 1 feeds (1: water), a key ends the second idle screen, 9 9 saves.
    console.press("k111k99");
    ProgramExit end = run_game(console, profiles::standard);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(tone_frequencies(), (std::vector<int>{100, 100}));  // the two highlights, no wrong key
    EXPECT_EQ(read_file("Live.dat"), "Live\r\n");
    EXPECT_EQ(read_file("Zorp.dat").substr(0, 12), std::string(age_codes[0]) + "\r\n5\r\n");
    EXPECT_EQ(console.row(1).substr(0, 26), " Tilanteesi on tallennettu");
}

TEST_F(MainLoop, ASavedPetIsLoadedAndTicksOn) {
    PetRecord saved = pet;
    saved.age = 6;
    saved.weight = 77;
    write_file("Zorp.dat", pet_file_bytes(saved));
    write_file("Live.dat", "Live\r\n");
    console.press("k99");
    EXPECT_EQ(run_game(console, profiles::standard).code, 0);
    EXPECT_EQ(read_file("Zorp.dat").substr(0, 6), std::string(age_codes[6]) + "\r\n77");
}

TEST_F(MainLoop, APetSavedAt18MeetsItsComingOfAgeOnTheFirstPass) {
    PetRecord saved = pet;
    saved.age = 18;
    write_file("Zorp.dat", pet_file_bytes(saved));
    write_file("Live.dat", "Live\r\n");
    console.press("k\r\r");  // the farewell's key and the cross's two Enters
    EXPECT_EQ(run_game(console, profiles::standard).code, 0);
    EXPECT_EQ(console.now_ms(), 0);  // not one tick
    EXPECT_EQ(console.keys_waiting(), 0u);
    EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
}

TEST_F(MainLoop, AChangedCreditLineStopsTheProgram) {
    EXPECT_EQ(credit_line.size(), 25u);
    EXPECT_TRUE(credit_line_intact(credit_line));
    const std::int64_t hatched = length_of(hatching);
    for (std::string_view changed : {"Tok-peli (c) Zorp-paja 96", "Tok-peli (c) Someone 1995", ""}) {
        EXPECT_FALSE(credit_line_intact(changed)) << changed;
        HeadlessConsole fresh;
        write_file("Live.dat", "Ded\r\n");
        fresh.press("k99");
        ProgramExit end = run_game(fresh, profiles::standard, changed);
        EXPECT_EQ(end.code, tampered_exit_code);
        EXPECT_EQ(fresh.now_ms(), hatched);  // the egg hatches, but not one tick follows
        EXPECT_EQ(fresh.keys_waiting(), 3u);
        EXPECT_EQ(listing(), "Live.dat");
        EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
    }
}

// --- The idle loop ---------------------------------------------------------------------------------------

TEST_F(MainLoop, AHungryPetHearsTheAlarmBeforeEveryTick) {
    pet.satiety = 4;
    console.goto_xy(3, 10);
    console.press("k");
    idle_loop(game, AgeBand::adult);
    const std::vector<ToneRecord> alarm = {{0, 225, 300}, {400, 225, 300}, {800, 225, 300}, {1200, 225, 300}};
    EXPECT_EQ(std::vector<ToneRecord>(console.tones().begin(), console.tones().begin() + 4), alarm);
    EXPECT_EQ(console.row(10).substr(0, 25), "   MAYDEY MAYDAY MAYDAY!!");
    EXPECT_TRUE(console.cell(3, 10).blink);
    EXPECT_EQ(console.cell(3, 10).foreground, 4);
    EXPECT_EQ(console.keys_waiting(), 1u);  // the idle loop leaves the key for the main loop

    HeadlessConsole starving_console;
    Game starving{starving_console, profiles::standard};
    starving.pet = pet;
    starving.pet.satiety = 2;
    starving_console.press("k\r\r");  // typed at the cross, then its two Enters
    EXPECT_EQ(ends([&] { idle_loop(starving, AgeBand::adult); }), 0);
    EXPECT_EQ(starving_console.keys_waiting(), 0u);
    EXPECT_EQ(starving_console.tones().size(), 4u);  // the alarm, then the tick's death test
    EXPECT_EQ(read_file("Live.dat"), "Ded\r\n");
}

TEST_F(MainLoop, TheIdleLoopTicksUntilAKeyIsWaiting) {
    console.press_at(1000, "k");
    idle_loop(game, AgeBand::baby);
    EXPECT_GE(console.now_ms(), 1000);
    EXPECT_EQ(console.paused_ms() % 100, 0);
    EXPECT_EQ(console.keys_waiting(), 1u);
}

TEST(TickTables, EachBandDrawsItsEventsAsOftenAsTheOthers) {
    for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
        for (AgeBand band : {AgeBand::baby, AgeBand::child, AgeBand::youth, AgeBand::adult}) {
            std::map<void (*)(Game&), int> events;
            int scenes = 0;
            for (int draw = 0; draw < 26; ++draw) {
                TickEntry e = tick_entry(band, draw, tempo->core);
                ASSERT_TRUE((e.event == nullptr) != (e.scene == nullptr));
                if (e.event) ++events[e.event];
                else ++scenes;
            }
            EXPECT_EQ(scenes, 10);
            EXPECT_EQ(events[satiety_loss_event], 5);
            EXPECT_EQ(events[happiness_loss_event], 4);
            EXPECT_EQ(events[discipline_loss_event], 2);
            EXPECT_EQ(events[cleanliness_loss_event], 2);
            EXPECT_EQ(events[virus_event], 2);
            EXPECT_EQ(events[day_event], 1);
        }
    }
}

TEST_F(MainLoop, SpecialScenesLeaveAPileExceptTheSlowYouthsRow6) {
    struct Case {
        const TempoProfile* tempo;
        AgeBand band;
        int draw;
        void (*scene)(const Stage&, SceneState&);
        int cleanliness_change;
    };
    const Case cases[] = {
        {&profiles::standard, AgeBand::baby, 25, idle_baby_special, -2},
        {&profiles::standard, AgeBand::child, 25, idle_child_special, -1},
        {&profiles::standard, AgeBand::youth, 25, idle_youth_special, -1},
        {&profiles::standard, AgeBand::adult, 25, idle_adult_special, -1},
        {&profiles::slow, AgeBand::youth, 25, idle_youth_special, -1},
        {&profiles::standard, AgeBand::youth, 6, idle_youth_2, 0},
        {&profiles::slow, AgeBand::youth, 6, idle_youth_special, 0},
        {&profiles::slow, AgeBand::child, 6, idle_child_1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tempo->name) + " row " + std::to_string(c.draw));
        TickEntry e = tick_entry(c.band, c.draw, c.tempo->core);
        EXPECT_EQ(e.scene, c.scene);
        pet.cleanliness = 10;
        run_tick_entry(game, e);
        EXPECT_EQ(pet.cleanliness, 10 + c.cleanliness_change);
    }
}

TEST(AgeBands, FollowTheAge) {
    const std::pair<std::int16_t, AgeBand> cases[] = {
        {0, AgeBand::baby},  {1, AgeBand::child},  {2, AgeBand::child},  {3, AgeBand::youth},
        {4, AgeBand::youth}, {5, AgeBand::adult},  {18, AgeBand::adult}, {-1, AgeBand::baby},
    };
    for (auto [age, band] : cases) EXPECT_EQ(age_band(age), band) << age;
}

// --- The menu --------------------------------------------------------------------------------------------

TEST_F(MainLoop, TheMenuIsLaidOutOn40Columns) {
    console.text_mode(1);
    console.text_background(4);
    draw_menu(game, credit_line);
    const std::string bars = " █████████     █████████      █████████ ";
    const std::map<int, std::string> rows = {
        {2, "           TYRANNOSAURUS TOK "},
        {6, "  1 RUOKI      4 PUNTARI      7 ENSIAPU "},
        {8, bars},
        {11, "  2 LEIKI      5 KYLVETÄ      8 KOULUTA "},
        {13, bars},
        {16, "  3 VALOT      6 TUULETA      9 DOSSIIN "},
        {18, bars},
        {22, "       " + std::string(credit_line)},
    };
    for (int r = 1; r <= 25; ++r) {
        std::string want = rows.count(r) ? rows.at(r) : "";
        std::string got = console.row(r);
        EXPECT_EQ(got.substr(0, want.size()), want) << "row " << r;
        EXPECT_EQ(got.find_first_not_of(' ', want.size()), std::string::npos) << "row " << r;
    }
    EXPECT_EQ(console.screen().columns(), 40);
    EXPECT_EQ(console.cell(2, 8).foreground, 2);
    EXPECT_EQ(console.cell(40, 25).background, 4);
    EXPECT_EQ(console.screen().cursor_row(), 23);
}

TEST_F(MainLoop, ReadChoiceBeepsAtEveryKeyOutOfRange) {
    console.press("0a");
    console.press_extended(59);  // F1: 0 and then ';', two wrong keys
    console.press("73");
    EXPECT_EQ(read_choice(game.stage, 1, 6), 3);
    ASSERT_EQ(console.tones().size(), 5u);
    for (const ToneRecord& t : console.tones()) EXPECT_EQ(t, (ToneRecord{t.start_ms, 888, 300}));
}

TEST_F(MainLoop, AChoiceRunsOnlyWhenItsDigitIsPressedTwice) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view keys;
        std::vector<int> tones;
    };
    const Case cases[] = {
        // Feeding then waits for a food (1: water), the meters screen for a key to leave it.
        {"111"sv, {100}},
        {"44k"sv, {100}},
        {"1244k"sv, {100, 100}},  // 2 only denies the 1: the menu comes afresh and 4 4 runs
        {"x111"sv, {888, 100}},
        {"\0;111"sv, {888, 888, 100}},  // a function key: two beeps
        {"1\0;11"sv, {100, 888, 888}},  // and as a second key it is only read as keys out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys));
        HeadlessConsole fresh;
        Game g{fresh, profiles::standard};
        g.pet = pet;
        fresh.text_mode(1);
        fresh.text_background(4);
        fresh.press(c.keys);
        show_menu(g);  // returns once a care action has run
        EXPECT_EQ(fresh.keys_waiting(), 0u);
        EXPECT_EQ(menu_tones(fresh), c.tones);
    }
}

TEST_F(MainLoop, AHighlightPaintsTheItemsBarBlue) {
    const std::pair<char, std::pair<int, int>> bars[] = {
        {'1', {2, 8}},  {'2', {2, 13}},  {'3', {2, 18}},  {'4', {16, 8}}, {'5', {16, 13}},
        {'6', {16, 18}}, {'7', {31, 8}}, {'8', {31, 13}}, {'9', {31, 18}},
    };
    for (auto [key, at] : bars) {
        SCOPED_TRACE(key);
        HeadlessConsole fresh;
        Game g{fresh, profiles::standard};
        fresh.text_mode(1);
        fresh.press(std::string(1, key));
        EXPECT_THROW(show_menu(g), OutOfInput);  // waiting for the confirmation
        auto [column, row] = at;
        for (int c = column; c < column + 9; ++c) EXPECT_EQ(fresh.cell(c, row).foreground, 1) << c;
        EXPECT_EQ(fresh.cell(column - 1, row).glyph, ' ');
        EXPECT_EQ(fresh.cell(column + 9, row).foreground, 2);
        EXPECT_EQ(fresh.tones(), (std::vector<ToneRecord>{{0, 100, 100}}));
    }
}

TEST_F(MainLoop, InTheDarkEverythingButTheLightsIsRefused) {
    pet.lights_off = true;
    console.text_mode(1);
    // 5 is refused at once and the watch begins; a key ends it; 3 3 switches the lights on; 4 4 runs and a
    // key leaves the meters.
    console.press("5k3344k");
    show_menu(game);
    EXPECT_EQ(console.keys_waiting(), 0u);
    EXPECT_FALSE(pet.lights_off);
    EXPECT_FALSE(pet.dreamed);
    EXPECT_EQ(tone_frequencies(), (std::vector<int>{100, 100}));  // no highlight for the refused 5
    // the refusal, one step of the watch, two highlights
    EXPECT_EQ(console.now_ms(), length_of([](const Stage& s) { refuse(s, 0); }) + 400 + 100 + 100);
    EXPECT_EQ(console.screen().columns(), 40);
}

TEST_F(MainLoop, TheFourthSwitchOffSinceTheBirthdayCostsHappiness) {
    for (std::int16_t before : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(before);
        HeadlessConsole fresh;
        Game g{fresh, profiles::standard};
        g.pet = pet;
        g.pet.sleep_count = before;
        g.pet.dreamed = true;
        fresh.text_mode(1);
        // off (a key ends the watch), on again, then 4 4 and a key to leave the menu
        fresh.press("33k3344k");
        show_menu(g);
        EXPECT_EQ(g.pet.sleep_count, before + 1);
        EXPECT_EQ(g.pet.happiness, before < 3 ? 12 : 8);
        EXPECT_FALSE(g.pet.lights_off);
        EXPECT_EQ(fresh.keys_waiting(), 0u);
    }
}

TEST_F(MainLoop, ALongEnoughSleepWatchEndsInADream) {
    for (const TempoProfile* tempo : {&profiles::standard, &profiles::slow}) {
        SCOPED_TRACE(tempo->name);
        HeadlessConsole fresh;
        Game g{fresh, *tempo};
        g.pet = pet;
        g.pet.lights_off = true;
        g.pet.days = 14;
        fresh.text_mode(3);
        sleep_watch(g);
        int steps = tempo == &profiles::standard ? 200 : 20;
        EXPECT_EQ(fresh.now_ms(), steps * tempo->core.sleep_watch_step_ms + length_of(dream, *tempo));
        EXPECT_EQ(g.pet.satiety, 5);
        EXPECT_EQ(g.pet.days, 15);  // no birthday from a dream
        EXPECT_EQ(g.pet.age, 0);
        EXPECT_TRUE(g.pet.dreamed);
        EXPECT_EQ(fresh.screen().columns(), 40);
        EXPECT_EQ(fresh.screen().colours().background, 4);
    }
}

TEST_F(MainLoop, AKeyThatComesWithTheDreamWaitsForTheMenu) {
    console.press_at(200 * 400, "5");
    sleep_watch(game);
    EXPECT_TRUE(pet.dreamed);
    EXPECT_EQ(console.keys_waiting(), 1u);
}

TEST_F(MainLoop, AWatchThatStartsAfterTheDreamEndsOnlyByAKeyOrAfterTheCounterWraps) {
    pet.dreamed = true;
    console.press_at(3'000'000, "k");  // 7500 steps: far past the 200th
    sleep_watch(game);
    EXPECT_EQ(console.now_ms(), 3'000'000);
    EXPECT_EQ(pet.satiety, 10);
    EXPECT_EQ(pet.days, 0);
    EXPECT_EQ(console.keys_waiting(), 0u);  // the key is consumed

    HeadlessConsole alone;
    Game g{alone, profiles::standard};
    g.pet = pet;
    sleep_watch(g);  // 250 up to 32767, over to -32768 and up to 200
    EXPECT_EQ(alone.now_ms(), 65486LL * 400 + length_of(dream));
    EXPECT_EQ(g.pet.satiety, 5);
}

TEST_F(MainLoop, ARefusalInTheDarkAfterADreamGoesBackToAWatchWithoutADream) {
    console.text_mode(1);
    const std::int64_t dreamt = 100 + 200 * 400 + length_of(dream);  // the highlight, the watch, the dream
    console.press("33");                  // switch off: the watch runs to its dream
    console.press_at(dreamt + 1, "5");    // refused: a new watch, which will not dream
    // 300 steps later, far past the 200th; then the lights on, and the meters to leave the menu.
    const std::int64_t refused = dreamt + 1 + length_of([](const Stage& s) { refuse(s, 0); });
    console.press_at(refused + 300 * 400, "k3344k");
    show_menu(game);
    EXPECT_EQ(pet.satiety, 5);
    EXPECT_EQ(pet.days, 1);
    EXPECT_FALSE(pet.lights_off);
    EXPECT_EQ(console.now_ms(), refused + 300 * 400 + 2 * 100);  // and the two highlights
    EXPECT_EQ(console.keys_waiting(), 0u);
}

}  // namespace
