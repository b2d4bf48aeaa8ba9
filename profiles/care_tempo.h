// The pauses and tones of the meters screen, rock-paper-scissors and the care animations.
#pragma once

struct CareTempo {
    int unused = 0;
};

namespace profiles {
inline constexpr CareTempo care_standard{};
inline constexpr CareTempo care_slow{};
}  // namespace profiles
