// Feeding: the food menu, refusal when full, joy by each food's threshold, the two draws and what their
// outcomes do, and ice cream forced on a full pet until the fifth one kills it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "core/feeding.h"
#include "temp_directory.h"
#include "screen_text.h"

namespace {

// How long each part of a meal lasts in the standard tempo.
constexpr std::array<int, 6> meal_ms{10820, 4420, 2620, 1600, 2990, 2420};  // by food key - 1
int refuse_ms(int age) { return age < 2 ? 2400 : age < 4 ? 2700 : 5400; }
int rejoice_ms(int age) { return age < 2 ? 2450 : age < 4 ? 5200 : 2300; }

// One game at the food menu's door: the menu's screen (40 columns, red, blue text) and a pet.
struct Table {
    HeadlessConsole console;
    Game game{console, profiles::standard};

    explicit Table(const PetRecord& pet) {
        game.pet = pet;
        console.text_mode(1);
        console.text_background(4);
        console.text_color(1);
    }
    // Picks from the food menu; returns the virtual time the meal took.
    std::int64_t feed_with(std::string_view keys) {
        console.press(keys);
        std::int64_t start = console.now_ms();
        feed(game);
        return console.now_ms() - start;
    }
};

PetRecord pet(int satiety, int age = 5) {
    PetRecord p;
    p.satiety = static_cast<std::int16_t>(satiety);
    p.age = static_cast<std::int16_t>(age);
    p.weight = 20;
    p.happiness = 10;
    p.cleanliness = 12;
    p.discipline = 9;
    return p;
}

std::string key(int food) { return std::string(1, static_cast<char>('0' + food)); }


TEST(Feeding, TheFoodMenuWrapsItsBarsAndColoursEachFood) {
    Table table(pet(10));
    EXPECT_THROW(table.feed_with(""), OutOfInput);  // the menu waits for a pick
    std::string screen = screen_rows(table.console.screen(), 1, 25);
    EXPECT_EQ(screen,
              "\n"
              "               RUOKALISTA\n"
              "\n"
              "\n"
              "\n"
              "\n"
              "  ██████████████████████████████████████\n"
              "██████\n"
              "        1  -  Juota vettä.\n"
              "\n"
              "        2  -  Juota mehua.\n"
              "\n"
              "        3  -  Syötä grillilihaa.\n"
              "\n"
              "        4  -  Syötä tuoretta kalaa.\n"
              "\n"
              "        5  -  Syötä hampurilaista.\n"
              "\n"
              "        6  -  Syötä valio jäätelöä.\n"
              "  ██████████████████████████████████████\n"
              "██████\n"
              "\n"
              "\n"
              "\n"
              "\n");

    struct Colour {
        int column, row, foreground;
    };
    for (Colour c : {Colour{16, 2, 1}, {3, 7, 1}, {40, 7, 1}, {6, 8, 1}, {9, 9, 2}, {9, 11, 14}, {9, 13, 6},
                     {9, 15, 3}, {9, 17, 0}, {9, 19, 1}, {3, 20, 1}, {6, 21, 1}}) {
        EXPECT_EQ(table.console.cell(c.column, c.row).foreground, c.foreground) << c.column << ',' << c.row;
        EXPECT_EQ(table.console.cell(c.column, c.row).background, 4) << c.column << ',' << c.row;
    }
    EXPECT_EQ(table.console.screen().mode(), 1);
}

TEST(Feeding, KeysOutsideOneToSixBeepAndTheMenuWaitsOn) {
    Table table(pet(15, 0));
    std::int64_t took = table.feed_with("0789a1");
    ASSERT_EQ(table.console.tones().size(), 5u + 10u);  // five answers, then the refusal's ten tones
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(table.console.tones()[i].hz, 888);
        EXPECT_EQ(table.console.tones()[i].length_ms, 300);
    }
    EXPECT_EQ(took, 5 * 300 + refuse_ms(0));
}

TEST(Feeding, AFullPetRefusesOrdinaryFoodAndChangesNothing) {
    for (int age : {0, 2, 4}) {
        for (int satiety : {15, 16, 18}) {
            for (int food = 1; food <= 5; ++food) {
                Table table(pet(satiety, age));
                PetRecord before = table.game.pet;
                EXPECT_EQ(table.feed_with(key(food)), refuse_ms(age)) << food << " at " << satiety;
                EXPECT_EQ(table.game.pet, before) << food << " at " << satiety;
                EXPECT_EQ(table.console.screen().colours().background, 0);
                for (const ToneRecord& tone : table.console.tones()) EXPECT_EQ(tone.hz, 150);
            }
        }
    }
}

TEST(Feeding, IceCreamIsNeverRefusedAndAFullPetNeitherRefusesNorCheers) {
    Table table(pet(15));
    PetRecord before = table.game.pet;
    EXPECT_EQ(table.feed_with("6"), meal_ms[5]);
    EXPECT_EQ(table.game.pet.overeat_count, 1);
    EXPECT_EQ(table.game.pet.satiety, 15);
    EXPECT_EQ(table.game.pet.happiness, before.happiness);
    EXPECT_GE(table.game.pet.weight, before.weight + 1);
    EXPECT_LE(table.game.pet.weight, before.weight + 2);
}

TEST(Feeding, ThePetCheersBelowEachFoodsThreshold) {
    struct Case {
        int food, satiety;
        bool cheers;
    };
    for (Case c : {Case{1, 9, true}, {1, 10, false}, {2, 12, true}, {2, 13, false}, {3, 7, true}, {3, 8, false},
                   {4, 7, true}, {4, 8, false}, {5, 11, true}, {5, 12, false}, {1, -3, true}}) {
        for (int age : {1, 3, 5}) {
            Table table(pet(c.satiety, age));
            int expected = meal_ms[static_cast<std::size_t>(c.food - 1)] + (c.cheers ? rejoice_ms(age) : 0);
            EXPECT_EQ(table.feed_with(key(c.food)), expected) << c.food << " at " << c.satiety << " age " << age;
        }
    }
}

// ---- The draws ---------------------------------------------------------------------------------------------
// Every meal is run from many times of day; the outcome each draw must give is worked out here from the
// clock the draw reads, and the pet must show exactly that outcome's change.

struct Outcomes {
    int food;
    int satiety;                    // before the meal
    std::vector<int> first_satiety;  // empty: no first draw
    std::vector<int> first_happiness;
    std::vector<int> second_weight;
    int first_rejoices = -1;  // the first-draw outcome that cheers
};

const std::vector<Outcomes> outcome_table{
    {1, 14, {0, 1, 0, 0, 2}, {0, 0, 0, 0, 0}, {0, 1, 0, 0}},
    {2, 14, {0, 2, 0, 0, 3}, {0, 0, 0, 0, 0}, {0, 1, 0, 0}},
    {3, 14, {1, 3, 2, 1, 3}, {0, 0, 0, 0, 0}, {1, 1, 2}},
    {4, 14, {1, 2, 0, 2, 4}, {0, 0, 0, 0, 0}, {3, 1, 0}},
    {5, 14, {3, 2, 0, 2, 4}, {0, 0, 0, 0, 0}, {3, 1, 4}},
    {6, 14, {1, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 0}, {2, 1, 2}, 5},
    {6, 15, {}, {}, {1, 1, 2}},
};

ClockReading clock_at(std::int64_t ms_of_day) {
    return {static_cast<int>(ms_of_day / 3600000), static_cast<int>(ms_of_day / 60000 % 60),
            static_cast<int>(ms_of_day / 1000 % 60), static_cast<int>(ms_of_day / 10 % 100)};
}

int draw_at(std::int64_t ms_of_day, std::size_t n) {
    RandomGenerator generator;
    generator.reseed(clock_at(ms_of_day));
    return generator.random_below(static_cast<int>(n));
}

TEST(Feeding, EachDrawOutcomeChangesWhatTheTableSays) {
    constexpr int age = 4;
    for (const Outcomes& o : outcome_table) {
        std::set<int> firsts, seconds;
        for (int run = 0; run < 300; ++run) {
            Table table(pet(o.satiety, age));
            int seconds_of_minute = run / 100, hundredths = run % 100;
            table.console.set_time_of_day(12, 0, seconds_of_minute, hundredths);
            std::int64_t start = (12 * 3600 + seconds_of_minute) * 1000LL + hundredths * 10;
            PetRecord before = table.game.pet;
            std::int64_t took = table.feed_with(key(o.food));

            // Both draws come after the meal; between them only a cheer lets the clock move on.
            std::int64_t first_at = start + meal_ms[static_cast<std::size_t>(o.food - 1)];
            int first = o.first_satiety.empty() ? -1 : draw_at(first_at, o.first_satiety.size());
            bool cheered = first >= 0 && first == o.first_rejoices;
            int second = draw_at(first_at + (cheered ? rejoice_ms(age) : 0), o.second_weight.size());
            firsts.insert(first);
            seconds.insert(second);

            std::string what = "food " + key(o.food) + " run " + std::to_string(run);
            PetRecord expected = before;
            auto add = [](std::int16_t& field, int change) { field = static_cast<std::int16_t>(field + change); };
            if (first >= 0) {
                add(expected.satiety, o.first_satiety[static_cast<std::size_t>(first)]);
                add(expected.happiness, o.first_happiness[static_cast<std::size_t>(first)]);
            }
            add(expected.weight, o.second_weight[static_cast<std::size_t>(second)]);
            expected.overeat_count = static_cast<std::int16_t>(o.food == 6 && o.satiety >= 15 ? 1 : 0);
            ASSERT_EQ(table.game.pet, expected) << what;
            ASSERT_EQ(took, first_at - start + (cheered ? rejoice_ms(age) : 0)) << what;
        }
        EXPECT_EQ(firsts.size(), o.first_satiety.empty() ? 1 : o.first_satiety.size()) << "food " << o.food;
        EXPECT_EQ(seconds.size(), o.second_weight.size()) << "food " << o.food;
    }
}

// Two reseeds in the same hundredth give the same generator value x, so the draws are ⌊5x⌋ and ⌊4x⌋:
// water's best outcome for satiety always comes with no weight at all.
TEST(Feeding, BothDrawsOfAMealReadTheSameClockAndGoTogether) {
    int with_satiety_two = 0;
    for (int hundredths = 0; hundredths < 100; ++hundredths) {
        Table table(pet(12));
        table.console.set_time_of_day(8, 30, 0, hundredths);
        table.feed_with("1");
        if (table.game.pet.satiety == 14) {
            ++with_satiety_two;
            EXPECT_EQ(table.game.pet.weight, 20) << hundredths;
        }
    }
    EXPECT_GT(with_satiety_two, 0);
}

TEST(Feeding, SatietyIsNotCutBackByAMeal) {
    for (int hundredths = 0; hundredths < 100; ++hundredths) {
        Table table(pet(14));
        table.console.set_time_of_day(9, 0, 0, hundredths);
        table.feed_with("4");
        if (table.game.pet.satiety == 18) return;
    }
    FAIL() << "no fish brought satiety from 14 to 18";
}

// ---- Ice cream on a full stomach ---------------------------------------------------------------------------

struct Course {
    int satiety;
    int food;
    int overeat_after;  // 5: the fatal one
};

TEST(Feeding, TheFifthForcedIceCreamWithoutAResetKills) {
    const std::vector<std::vector<Course>> menus{
        // Four forced, one eaten hungry (the reset), then the fifth of five more forced is fatal.
        {{15, 6, 1}, {15, 6, 2}, {15, 6, 3}, {15, 6, 4}, {14, 6, 0},
         {15, 6, 1}, {15, 6, 2}, {15, 6, 3}, {15, 6, 4}, {15, 6, 5}},
        // Other foods, refused or eaten, do not reset the count.
        {{15, 6, 1}, {15, 1, 1}, {15, 6, 2}, {10, 3, 2}, {15, 6, 3}, {15, 5, 3}, {3, 2, 3}, {15, 6, 4},
         {15, 6, 5}},
    };
    TemporaryDirectory here;
    for (std::size_t m = 0; m < menus.size(); ++m) {
        Table table(pet(15));
        for (std::size_t i = 0; i < menus[m].size(); ++i) {
            const Course& course = menus[m][i];
            table.game.pet.satiety = static_cast<std::int16_t>(course.satiety);
            std::string what = "menu " + std::to_string(m) + " course " + std::to_string(i);
            if (course.overeat_after < 5) {
                table.feed_with(key(course.food));
                EXPECT_EQ(table.game.pet.overeat_count, course.overeat_after) << what;
                continue;
            }
            try {
                table.feed_with(key(course.food) + "\r\r");  // the death screen waits for Enter twice
                ADD_FAILURE() << what << ": the pet survived";
            } catch (const ProgramExit& exit) {
                EXPECT_EQ(exit.code, 0) << what;
            }
        }
    }
}

TEST(Feeding, TheFatalIceCreamIsEatenFirstAndWeighsNothing) {
    TemporaryDirectory here;
    Table table(pet(16));
    table.game.pet.overeat_count = 4;
    PetRecord before = table.game.pet;
    EXPECT_THROW(table.feed_with("6\r\r"), ProgramExit);

    // The four bites of the whole ice-cream animation come before anything of the death.
    const auto& tones = table.console.tones();
    ASSERT_GE(tones.size(), 4u);
    std::vector<std::int64_t> bites_at;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tones[i].hz, 150);
        EXPECT_EQ(tones[i].length_ms, 80);
        bites_at.push_back(tones[i].start_ms);
    }
    EXPECT_EQ(bites_at, (std::vector<std::int64_t>{100, 480, 1160, 1840}));
    EXPECT_EQ(table.game.pet.weight, before.weight);
    EXPECT_EQ(table.game.pet.overeat_count, 5);
    std::ifstream live("Live.dat");
    std::string word;
    live >> word;
    EXPECT_EQ(word, "Ded");
}

TEST(Feeding, AKeyPressedDuringTheMealIsStillWaitingAfterwards) {
    Table table(pet(5));
    table.console.press("3");
    table.console.press_at(1000, "x");
    feed(table.game);
    EXPECT_EQ(table.console.keys_waiting(), 1u);
    EXPECT_EQ(table.console.read_key(), 'x');
}

}  // namespace
