// Menu choice 1: the food menu, the meal, and what it does to the pet. The six foods and the outcomes of
// their two random draws are tables; `feed` only applies the rules of refusal, joy and overeating.
#include "core/feeding.h"

#include <array>
#include <span>
#include <string_view>

#include "actions/dream_and_death.h"
#include "actions/food_animations.h"
#include "actions/refusal_and_joy.h"
#include "console/cp437.h"
#include "core/read_choice.h"

namespace {

// What one number of a draw does to the pet.
struct Outcome {
    int satiety = 0;
    int weight = 0;
    int happiness = 0;
    bool rejoices = false;
};

constexpr Outcome nothing{};
constexpr Outcome satiety(int n) { return {.satiety = n}; }
constexpr Outcome weight(int n) { return {.weight = n}; }
constexpr Outcome happiness(int n) { return {.happiness = n}; }
constexpr Outcome cheer{.rejoices = true};

// A draw is reseed, then random_below(number of outcomes); the number drawn picks the outcome.
using Draw = std::span<const Outcome>;

constexpr std::array water_first{nothing, satiety(1), nothing, nothing, satiety(2)};
constexpr std::array water_second{nothing, weight(1), nothing, nothing};
constexpr std::array juice_first{nothing, satiety(2), nothing, nothing, satiety(3)};
constexpr std::array juice_second{nothing, weight(1), nothing, nothing};
constexpr std::array grill_meat_first{satiety(1), satiety(3), satiety(2), satiety(1), satiety(3)};
constexpr std::array grill_meat_second{weight(1), weight(1), weight(2)};
constexpr std::array fish_first{satiety(1), satiety(2), nothing, satiety(2), satiety(4)};
constexpr std::array fish_second{weight(3), weight(1), nothing};
constexpr std::array hamburger_first{satiety(3), satiety(2), nothing, satiety(2), satiety(4)};
constexpr std::array hamburger_second{weight(3), weight(1), weight(4)};
constexpr std::array ice_cream_first{satiety(1), nothing, happiness(1), satiety(1), nothing, cheer};
constexpr std::array ice_cream_second{weight(2), weight(1), weight(2)};
// Ice cream forced on a full pet has no first draw and a leaner second one.
constexpr std::array ice_cream_overeaten{weight(1), weight(1), weight(2)};

constexpr int full = 15;        // at this satiety ordinary food is refused
constexpr int fatal_overeat = 5;  // the ice cream forced on a full pet that kills it
constexpr int ice_cream_key = 6;

struct Food {
    std::string_view menu_text;
    int colour;  // of its line in the food menu
    void (*animation)(const Stage&);
    int joy_below;  // the pet cheers when its satiety before the meal is below this
    Draw first;
    Draw second;
};

// Indexed by the food menu's key minus 1. Ice cream cheers only by its first draw; its joy_below is unused.
const std::array<Food, 6> foods{{
    {"        1  -  Juota vettä. "_cp, 2, food_water, 10, water_first, water_second},
    {"        2  -  Juota mehua. "_cp, 14, food_juice, 13, juice_first, juice_second},
    {"        3  -  Syötä grillilihaa."_cp, 6, food_grill_meat, 8, grill_meat_first, grill_meat_second},
    {"        4  -  Syötä tuoretta kalaa."_cp, 3, food_fish, 8, fish_first, fish_second},
    {"        5  -  Syötä hampurilaista."_cp, 0, food_hamburger, 12, hamburger_first, hamburger_second},
    {"        6  -  Syötä valio jäätelöä."_cp, 1, food_ice_cream, 0, ice_cream_first, ice_cream_second},
}};

// The bars are wider than the 40-column screen: each wraps its last six blocks onto the next row.
constexpr std::string_view upper_bar = "  ████████████████████████████████████████████ "_cp;
constexpr std::string_view lower_bar = "  ████████████████████████████████████████████"_cp;

// Entered in the menu's screen (40 columns, red background, blue text); only the item lines set colours.
void show_food_menu(Console& console) {
    console.clear_screen();
    console.write_line();
    console.write_text("               RUOKALISTA"_cp);
    for (int i = 0; i < 5; ++i) console.write_line();
    console.write_text(upper_bar);
    console.write_line();
    for (std::size_t i = 0; i < foods.size(); ++i) {
        console.text_color(foods[i].colour);
        console.write_text(foods[i].menu_text);
        console.write_line();
        if (i + 1 < foods.size()) console.write_line();
    }
    console.write_text(lower_bar);
    console.write_line();
}

std::int16_t plus(std::int16_t value, int change) { return static_cast<std::int16_t>(value + change); }

void draw_and_apply(Game& game, Draw draw) {
    game.console().reseed();
    const Outcome& outcome = draw[static_cast<std::size_t>(game.console().random_below(static_cast<int>(draw.size())))];
    PetRecord& pet = game.pet;
    pet.satiety = plus(pet.satiety, outcome.satiety);
    pet.weight = plus(pet.weight, outcome.weight);
    pet.happiness = plus(pet.happiness, outcome.happiness);
    if (outcome.rejoices) rejoice(game.stage, pet.age);
}

}  // namespace

void feed(Game& game) {
    const Stage& stage = game.stage;
    PetRecord& pet = game.pet;
    show_food_menu(stage.console);
    int key = read_choice(stage, 1, 6);
    const Food& food = foods[static_cast<std::size_t>(key - 1)];

    if (key != ice_cream_key) {
        if (pet.satiety >= full) {
            refuse(stage, pet.age);
            return;
        }
        food.animation(stage);  // changes nothing, so the joy test sees the satiety from before the meal
        if (pet.satiety < food.joy_below) rejoice(stage, pet.age);
        draw_and_apply(game, food.first);
        draw_and_apply(game, food.second);
        return;
    }

    if (pet.satiety < full) {
        pet.overeat_count = 0;
        food.animation(stage);
        draw_and_apply(game, food.first);
        draw_and_apply(game, food.second);
        return;
    }
    pet.overeat_count = plus(pet.overeat_count, 1);
    food.animation(stage);
    if (pet.overeat_count == fatal_overeat) death_screen(stage);
    draw_and_apply(game, ice_cream_overeaten);
}
