// The idle scenes' own small state: where the walking pet stands, how far it has walked, and the day that
// decides whether the sun shows.
#pragma once

#include <cstdint>

struct SceneState {
    std::int16_t walk_column = 0;
    std::int16_t walk_steps = 0;
    std::int16_t sky_selector = 0;
};
