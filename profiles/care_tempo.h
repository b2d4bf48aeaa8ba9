// The pauses and tones of the meters screen, the airing, rock-paper-scissors and the care animations.
#pragma once

#include <array>

struct CareTempo {
    // The meters screen: between two readings of the clock.
    int meters_clock_pause_ms;

    // The airing: the seven colour flashes, the wait on the blank 80-column screen, the message.
    std::array<int, 7> airing_flash_ms;
    int airing_blank_ms;
    int airing_message_ms;

    // Rock-paper-scissors: before the hands are shown, the tone that shows them, the pause after it,
    // and how often the end screen looks for a key.
    int rps_reveal_pause_ms;
    int rps_reveal_tone_ms;
    int rps_after_tone_ms;
    int rps_end_poll_ms;

    // First aid: each of the four frames, and the prick.
    int first_aid_frame_ms;
    int first_aid_prick_tone_ms;

    // Training: the open mouth, the cry's tone, the pressed-down head.
    int training_head_ms;
    int training_cry_tone_ms;
    int training_pressed_ms;

    // The bath: the splash tone of frames 1 and 2, the pause after each, the tune and the pause after it.
    int bath_splash_tone_ms;
    int bath_back_ms;
    int bath_tail_ms;
    std::array<int, 10> bath_tune_ms;
    int bath_after_tune_ms;
};

namespace profiles {
inline constexpr CareTempo care_standard{
    .meters_clock_pause_ms = 500,
    .airing_flash_ms = {1500, 2000, 1000, 2500, 500, 3000, 100},
    .airing_blank_ms = 3000,
    .airing_message_ms = 10000,
    .rps_reveal_pause_ms = 5000,
    .rps_reveal_tone_ms = 100,
    .rps_after_tone_ms = 50,
    .rps_end_poll_ms = 100,
    .first_aid_frame_ms = 1200,
    .first_aid_prick_tone_ms = 200,
    .training_head_ms = 500,
    .training_cry_tone_ms = 200,
    .training_pressed_ms = 800,
    .bath_splash_tone_ms = 200,
    .bath_back_ms = 600,
    .bath_tail_ms = 400,
    .bath_tune_ms = {100, 100, 150, 50, 100, 250, 50, 100, 50, 100},
    .bath_after_tune_ms = 400,
};
inline constexpr CareTempo care_slow{
    .meters_clock_pause_ms = 1000,
    .airing_flash_ms = {1500, 2000, 1000, 2500, 500, 3000, 100},
    .airing_blank_ms = 3000,
    .airing_message_ms = 10000,
    .rps_reveal_pause_ms = 2000,
    .rps_reveal_tone_ms = 300,
    .rps_after_tone_ms = 100,
    .rps_end_poll_ms = 100,
    .first_aid_frame_ms = 3500,
    .first_aid_prick_tone_ms = 400,
    .training_head_ms = 3500,
    .training_cry_tone_ms = 400,
    .training_pressed_ms = 3500,
    .bath_splash_tone_ms = 300,
    .bath_back_ms = 2000,
    .bath_tail_ms = 1500,
    .bath_tune_ms = {100, 100, 250, 100, 100, 250, 100, 200, 100, 150},
    .bath_after_tune_ms = 1700,
};
}  // namespace profiles
