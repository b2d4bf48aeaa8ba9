// The pauses and bite tones of the food animations.
#pragma once

#include <array>

// One meal: the length of its bite tone, and its pauses in the order the meal takes them (a meal with
// fewer than six leaves the rest at 0).
struct MealTempo {
    int bite_tone_ms;
    std::array<int, 6> pause_ms;
};

struct FoodTempo {
    MealTempo water;      // empty glass, full glass, after each of the four gulps
    MealTempo juice;      // the same
    MealTempo grill_meat; // whole, after each of the four bites
    MealTempo fish;       // whole, head bitten off, bones, after the last bite
    MealTempo hamburger;  // whole, after each of the four bites
    MealTempo ice_cream;  // whole, after each of the four bites
};

namespace profiles {
inline constexpr FoodTempo food_standard{
    .water = {80, {7000, 1200, 500, 500, 500, 800}},
    .juice = {80, {700, 1000, 600, 600, 600, 600}},
    .grill_meat = {80, {100, 500, 700, 700, 300, 0}},
    .fish = {100, {200, 700, 300, 100, 0, 0}},
    .hamburger = {80, {70, 700, 700, 700, 500, 0}},
    .ice_cream = {80, {100, 300, 600, 600, 500, 0}},
};
inline constexpr FoodTempo food_slow{
    .water = {100, {3000, 3000, 3000, 3000, 3000, 3000}},
    .juice = {100, {3000, 3000, 3000, 3000, 3000, 3000}},
    .grill_meat = {100, {500, 3000, 3000, 3000, 1000, 0}},
    .fish = {100, {2000, 3000, 3000, 2000, 0, 0}},
    .hamburger = {100, {3000, 3000, 3000, 3000, 1000, 0}},
    .ice_cream = {100, {2000, 3000, 3000, 2000, 1000, 0}},
};
}  // namespace profiles
