// The pauses and tones of the refusal and joy animations, and the one tone pitch that differs with tempo.
#pragma once

#include <array>

// One repetition of a body form: frame A, frame B with its tone, frame C with its tone.
struct ReactionSteps {
    int pause_a_ms;  // after frame A
    int tone_b_ms;   // the tone under frame B
    int pause_b_ms;
    int tone_c_ms;   // the tone under frame C
    int pause_c_ms;
};

struct ReactionTempo {
    // Indexed by body form: small, middle, large.
    std::array<ReactionSteps, 3> refuse;
    std::array<ReactionSteps, 3> rejoice;
    int rejoice_small_last_hz;  // the small form's landing tone
};

namespace profiles {
inline constexpr ReactionSteps reaction_slow_steps{500, 300, 500, 300, 500};

inline constexpr ReactionTempo reaction_standard{
    .refuse = {{{100, 100, 100, 100, 80}, {80, 80, 200, 80, 100}, {100, 80, 100, 700, 100}}},
    .rejoice = {{{80, 80, 80, 100, 150}, {100, 700, 80, 80, 80}, {80, 70, 80, 80, 150}}},
    .rejoice_small_last_hz = 100,
};
inline constexpr ReactionTempo reaction_slow{
    .refuse = {{reaction_slow_steps, reaction_slow_steps, reaction_slow_steps}},
    .rejoice = {{reaction_slow_steps, reaction_slow_steps, reaction_slow_steps}},
    .rejoice_small_last_hz = 300,
};
}  // namespace profiles
