// The one thing that differs between dinopet and dinopet_slow: how long the pauses and tones last (and the
// few counts and choices that go with them). Every pause and tone length of the game is a field here.
#pragma once

#include <string_view>

#include "profiles/care_tempo.h"
#include "profiles/core_tempo.h"
#include "profiles/food_tempo.h"
#include "profiles/reaction_tempo.h"
#include "profiles/scene_tempo.h"

struct TempoProfile {
    std::string_view name;
    CoreTempo core;
    SceneTempo scenes;
    ReactionTempo reactions;
    FoodTempo food;
    CareTempo care;
};

namespace profiles {
inline constexpr TempoProfile standard{"standard", core_standard, scene_standard, reaction_standard,
                                       food_standard, care_standard};
inline constexpr TempoProfile slow{"slow", core_slow, scene_slow, reaction_slow, food_slow, care_slow};
}  // namespace profiles
