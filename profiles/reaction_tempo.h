// The pauses and tones of refusal and joy animations.
#pragma once

struct ReactionTempo {
    int unused = 0;
};

namespace profiles {
inline constexpr ReactionTempo reaction_standard{};
inline constexpr ReactionTempo reaction_slow{};
}  // namespace profiles
