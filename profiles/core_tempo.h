// The pauses and tones of the pet's life, the main loop and the menu.
#pragma once

struct CoreTempo {
    int tick_pause_ms;         // every idle tick
    int event_pause_ms;        // before a counting event's draw
    int virus_tone_ms;         // each of the four alarm tones
    int virus_gap_ms;          // between them
    int virus_after_ms;        // after the fourth
    int mayday_tone_ms;
    int mayday_gap_ms;
    int highlight_tone_ms;     // the 100 Hz click of a highlighted menu item
    int wrong_key_tone_ms;     // the 888 Hz answer to a key out of range
    int sleep_watch_dreamed_start;  // where the watch's step counter starts once the pet has dreamed
    int sleep_watch_step_ms;        // each step of the dark screen
    int sleep_watch_dream_at;       // the step that ends the watch in a dream
    bool youth_row_6_special;  // the youth table's row 6 plays the special scene
};

namespace profiles {
inline constexpr CoreTempo core_standard{300, 100, 100, 100, 500, 300, 100, 100, 300, 250, 400, 200, false};
inline constexpr CoreTempo core_slow{300, 100, 100, 100, 500, 300, 100, 100, 300, 350, 500, 20, true};
}  // namespace profiles
