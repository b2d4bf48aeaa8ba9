// The six meals: a glass of water or juice filled and drunk in four gulps, and grilled meat, a fish, a
// hamburger and an ice-cream cone bitten away frame by frame. Each meal is a table of steps (clear or not,
// the picture, the bite tone, the pause) walked by `eat`; the pauses and tone lengths come from the tempo.
#include "actions/food_animations.h"

#include <array>
#include <vector>

#include "console/cp437.h"
#include "console/frame.h"

namespace {

// One screenful of a meal: its parts, each in its own colour.
using Picture = std::vector<Frame>;

enum class Pause {
    none,
    after_bite,   // the usual order: the bite tone, then the pause
    before_bite,  // the fish lets each picture stand before the bite
};

struct Step {
    bool clear;
    Picture picture;
    bool bite;
    Pause pause;
};

struct Meal {
    int mode;  // 3 selects the 80-column mode; 0 keeps the 40-column mode of the menu
    int background;
    int bite_hz;
    MealTempo FoodTempo::* tempo;
    std::vector<Step> steps;
};

enum Colour { blue = 1, green = 2, cyan = 3, red = 4, brown = 6, light_grey = 7, yellow = 14, white = 15 };

void eat(const Stage& stage, const Meal& meal) {
    Console& console = stage.console;
    const MealTempo& tempo = stage.tempo.food.*meal.tempo;
    std::size_t next_pause = 0;
    auto pause = [&] { console.delay_ms(tempo.pause_ms.at(next_pause++)); };

    if (meal.mode != 0) console.text_mode(meal.mode);
    console.text_background(meal.background);
    console.clear_screen();
    for (const Step& step : meal.steps) {
        if (step.clear) console.clear_screen();
        for (const Frame& part : step.picture) draw_frame(console, part);
        if (step.pause == Pause::before_bite) pause();
        if (step.bite) stage.beep(meal.bite_hz, tempo.bite_tone_ms);
        if (step.pause == Pause::after_bite) pause();
    }
}

// ---- The glasses -------------------------------------------------------------------------------------------
// After the glass is drawn, the water (or juice) is painted inside it row by row and the gulps paint it
// over in the background colour, top down; the walls stay until the last clear.

constexpr std::string_view inside = "██████████████"_cp;  // columns 4-17, between the walls

Frame glass_inside(int colour, int top_row, int rows) {
    return Frame{4, top_row, colour, std::vector<std::string_view>(static_cast<std::size_t>(rows), inside)};
}

std::vector<Step> glass_steps(const Frame& glass, int drink_colour) {
    return {
        {false, {glass}, false, Pause::after_bite},
        {false, {glass_inside(drink_colour, 3, 9)}, false, Pause::after_bite},
        {false, {glass_inside(green, 3, 2)}, true, Pause::after_bite},   // gulp 1
        {false, {glass_inside(green, 5, 2)}, true, Pause::after_bite},   // gulp 2
        {false, {glass_inside(green, 7, 3)}, true, Pause::after_bite},   // gulp 3
        {false, {glass_inside(green, 10, 2)}, true, Pause::after_bite},  // gulp 4
        {true, {}, false, Pause::none},
    };
}

const Meal water{0, green, 180, &FoodTempo::water, glass_steps({1, 2, white, {
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  ████████████████"_cp,
}}, blue)};

const Meal juice{0, green, 180, &FoodTempo::juice, glass_steps({1, 2, white, {
    " ██              ██"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  █              █"_cp,
    "  ▀██████████████▀"_cp,
}}, red)};

// ---- Grilled meat --------------------------------------------------------------------------------------------

const Frame meat_lower_block{1, 6, brown, {
    " ▓████▓█▓█▓██████████▓▓"_cp,
    " ██▓█▓█▓▓█▓█▓████████▓▓"_cp,
    " ▓██████▓█▓█▓████████▓▓"_cp,
    " ▓████████▓█▓█▓▓█▓█▓█▓▓"_cp,
    " ██████████████████████"_cp,
}};

// The top row of the first two frames is drawn in the background colour: it is there, and does not show.
const Meal grill_meat{0, red, 120, &FoodTempo::grill_meat, {
    {false, {
        {1, 1, red, {" ▓█▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp}},
        {1, 2, brown, {
            " █████████████████████▓▓"_cp,
            " ▓████▓█▓█▓███████████▓"_cp,
            " ▓█████████▓█▓████████▓"_cp,
            " ████████▓█▓█▓███████▓▓"_cp,
        }},
        meat_lower_block,
    }, false, Pause::after_bite},
    {true, {
        {1, 1, red, {"             ▓▓▓▓▓▓▓▓▓▓"_cp}},
        {1, 2, brown, {
            "           ██████████▓▓"_cp,
            "         █▓███████████▓"_cp,
            "         ██▓█▓████████▓"_cp,
            " █     ██▓█▓█▓███████▓▓"_cp,
        }},
        meat_lower_block,
    }, true, Pause::after_bite},
    {true, {
        {1, 5, brown, {" █      ▓   █▓"_cp}},
        meat_lower_block,
    }, true, Pause::after_bite},
    {true, {
        {1, 6, brown, {
            "                █████▓▓"_cp,
            "               ██████▓▓"_cp,
            "           █▓████████▓▓"_cp,
            "    █ █   ▓█▓█▓▓█▓█▓█▓▓"_cp,
            " ██████████████████████"_cp,
        }},
    }, true, Pause::after_bite},
    {true, {}, true, Pause::after_bite},
}};

// ---- The fish ------------------------------------------------------------------------------------------------

const Meal fish{3, blue, 120, &FoodTempo::fish, {
    {false, {{1, 1, light_grey, {
        "      ▄████████████▄▄▄▄▄▄▄               ████"_cp,
        "   ▄███████████████████████████▄▄▄      █████"_cp,
        "  ▄██████ ███████████████████████████▄ █████ "_cp,
        " ██████████████████████████████████████████"_cp,
        " █████████████████████████████████████▀█████"_cp,
        "  ▀████████████████████████████████▀   ██████ "_cp,
        "     ▀███████████████████████▀▀▀        ██████"_cp,
        "        ▀▀███████████▀▀▀▀▀               ▀▀▀▀▀▀"_cp,
    }}}, true, Pause::before_bite},
    {true, {{1, 1, light_grey, {  // the head bitten off
        "             ██████▄▄▄▄▄▄▄               ████"_cp,
        "           ████████████████████▄▄▄      █████"_cp,
        "            █████████████████████████▄ █████ "_cp,
        "          █████████████████████████████████"_cp,
        "         █████████████████████████████▀█████"_cp,
        "        ███████████████████████████▀   ██████ "_cp,
        "          ███████████████████▀▀▀        ██████"_cp,
        "         ▀███████████▀▀▀▀▀               ▀▀▀▀▀▀"_cp,
    }}}, true, Pause::before_bite},
    {true, {{1, 1, light_grey, {  // the bones and the tail
        "                                        █████"_cp,
        "                              █▄▄▄      █████"_cp,
        "                       │  │  ████████▄ █████ "_cp,
        "                       │  │ ███████████████"_cp,
        "                      ▀▀▀▀▀███████████▀█████"_cp,
        "                         ▀│████████▀   ██████ "_cp,
        "                           ███▀▀        ██████"_cp,
        "                         ▀▀▀             ▀▀▀▀▀▀"_cp,
    }}}, false, Pause::after_bite},
    {true, {}, true, Pause::after_bite},
}};

// ---- The hamburger -------------------------------------------------------------------------------------------

const Meal hamburger{0, cyan, 120, &FoodTempo::hamburger, {
    {false, {{1, 2, brown, {
        " ██████████████████████████"_cp,
        " ██████████████████████████"_cp,
        " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
        " ██████████████████████████"_cp,
        " ██████████████████████████"_cp,
        " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
        " ██████████████████████████"_cp,
        " ██████████████████████████"_cp,
    }}}, false, Pause::after_bite},
    {true, {{1, 2, brown, {
        "   ████████████████████████"_cp,
        "        ███████████████████"_cp,
        "      ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
        "          █████████████████"_cp,
        "       ████████████████████"_cp,
        "          ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
        "         ██████████████████"_cp,
        "      █████████████████████"_cp,
    }}}, true, Pause::after_bite},
    {true, {{1, 2, brown, {
        "            ███████████████"_cp,
        "             ██████████████"_cp,
        "            ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
        "           ████████████████"_cp,
        "               ████████████"_cp,
        "                   ▓▓▓▓▓▓▓▓"_cp,
        "                 ██████████"_cp,
        "                ███████████"_cp,
    }}}, true, Pause::after_bite},
    {true, {{1, 5, brown, {
        "                         ██"_cp,
        "                      █████"_cp,
        "                    ▓▓▓▓▓▓▓"_cp,
        "                 ██████████"_cp,
        "                   ████████"_cp,
    }}}, true, Pause::after_bite},
    {true, {}, true, Pause::after_bite},
}};

// ---- The ice cream -------------------------------------------------------------------------------------------

constexpr std::array<std::string_view, 8> cone_rows{
    "   ██████████████"_cp,
    "    ████████████"_cp,
    "    ████████████"_cp,
    "     ██████████"_cp,
    "      ████████"_cp,
    "       ██████"_cp,
    "        ████"_cp,
    "         ██"_cp,
};
const Frame cone{1, 7, yellow, {cone_rows.begin(), cone_rows.end()}};
// The bitten cone: a new rim on row 10 over the cone's own rows 11 to 14.
const Frame bitten_cone{1, 10, yellow, {"       █ █    █"_cp, cone_rows[4], cone_rows[5], cone_rows[6], cone_rows[7]}};

const Meal ice_cream{3, blue, 150, &FoodTempo::ice_cream, {
    {false, {
        {1, 3, white, {
            "  ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
            " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
            " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
            "  ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
        }},
        cone,
    }, false, Pause::after_bite},
    {true, {
        {1, 3, white, {
            "           ▓▓▓▓▓▓▓▓"_cp,
            "         ▓▓▓▓▓▓▓▓▓▓"_cp,
            "        ▓▓▓▓▓▓▓▓▓▓▓"_cp,
            "    ▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp,
        }},
        cone,
    }, true, Pause::after_bite},
    {true, {cone}, true, Pause::after_bite},
    {true, {bitten_cone}, true, Pause::after_bite},
    {true, {}, true, Pause::after_bite},
}};

}  // namespace

void food_water(const Stage& stage) { eat(stage, water); }
void food_juice(const Stage& stage) { eat(stage, juice); }
void food_grill_meat(const Stage& stage) { eat(stage, grill_meat); }
void food_fish(const Stage& stage) { eat(stage, fish); }
void food_hamburger(const Stage& stage) { eat(stage, hamburger); }
void food_ice_cream(const Stage& stage) { eat(stage, ice_cream); }
