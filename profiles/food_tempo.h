// The pauses and tones of food animations.
#pragma once

struct FoodTempo {
    int unused = 0;
};

namespace profiles {
inline constexpr FoodTempo food_standard{};
inline constexpr FoodTempo food_slow{};
}  // namespace profiles
