// The pauses and tones of hatching, idle walks, special scenes, dream and death screens.
#pragma once

struct SceneTempo {
    int unused = 0;
};

namespace profiles {
inline constexpr SceneTempo scene_standard{};
inline constexpr SceneTempo scene_slow{};
}  // namespace profiles
