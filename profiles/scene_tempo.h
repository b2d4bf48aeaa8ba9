// The pauses and tone lengths of the hatching, the idle walks, the special scenes and their droppings, and
// the dream (its length in passes too). Each value is written once, standard first and slow beside it.
#pragma once

#include <array>

// The three pauses of one walking iteration. A second pause of 0 means the walk has none.
struct WalkPauses {
    int before_a_ms;  // before the pet steps forward into frame A
    int step_ms;      // between the step and the wipe
    int before_b_ms;  // between frame A and frame B
};

struct SceneTempo {
    // The cracking sound: a wait, then a high and a low note.
    int crack_wait_ms;
    int crack_high_ms;
    int crack_low_ms;

    // Hatching, in the order the egg rises.
    int hatch_start_ms;       // after the ground is drawn
    int hatch_second_ms;      // before the egg's second row
    int hatch_rock_ms;        // before each of the three knocks
    int hatch_knock_ms;       // the 100 Hz knock
    int hatch_third_ms;       // before the third row
    int hatch_fourth_ms;      // before the fourth row
    int hatch_last_crack_ms;  // before the last crack
    int hatch_blink_ms;       // the blinking baby

    WalkPauses baby_1, baby_2;
    WalkPauses child_1, child_2, child_3;
    WalkPauses youth_1, youth_2, youth_3;
    WalkPauses adult_1, adult_2;

    WalkPauses baby_special, child_special, youth_special, adult_special;
    // The pause after each step of a droppings scene. The baby's steps 9 and 10 repeat with their pauses.
    std::array<int, 10> baby_droppings_ms;
    std::array<int, 9> child_droppings_ms;
    std::array<int, 7> youth_droppings_ms;
    std::array<int, 6> adult_droppings_ms;

    int dream_passes;
    int dream_pass_ms;                  // on the cleared screen, before the first word
    std::array<int, 21> dream_word_ms;  // after each word; 0 is none
};

namespace profiles {

constexpr SceneTempo make_scene_tempo(bool slow) {
    auto pick = [slow](auto standard, auto slow_value) { return slow ? slow_value : standard; };
    using Steps10 = std::array<int, 10>;
    using Steps9 = std::array<int, 9>;
    using Steps7 = std::array<int, 7>;
    using Steps6 = std::array<int, 6>;
    using Words = std::array<int, 21>;

    SceneTempo t{};
    t.crack_wait_ms = pick(300, 500);
    t.crack_high_ms = pick(100, 150);
    t.crack_low_ms = pick(80, 80);

    t.hatch_start_ms = pick(100, 1000);
    t.hatch_second_ms = pick(150, 1000);
    t.hatch_rock_ms = pick(150, 1000);
    t.hatch_knock_ms = pick(150, 150);
    t.hatch_third_ms = pick(200, 1000);
    t.hatch_fourth_ms = pick(150, 1000);
    t.hatch_last_crack_ms = pick(200, 1000);
    t.hatch_blink_ms = pick(1500, 5000);

    t.baby_1 = pick(WalkPauses{600, 0, 600}, WalkPauses{1200, 1000, 1200});
    t.baby_2 = pick(WalkPauses{400, 0, 400}, WalkPauses{1000, 1000, 1000});
    t.child_1 = pick(WalkPauses{400, 0, 400}, WalkPauses{1000, 1000, 1000});
    t.child_2 = pick(WalkPauses{150, 0, 150}, WalkPauses{500, 500, 500});
    t.child_3 = pick(WalkPauses{150, 0, 150}, WalkPauses{500, 700, 700});
    t.youth_1 = pick(WalkPauses{400, 0, 400}, WalkPauses{1000, 1000, 1000});
    t.youth_2 = pick(WalkPauses{200, 200, 200}, WalkPauses{500, 500, 500});
    t.youth_3 = pick(WalkPauses{200, 0, 200}, WalkPauses{500, 700, 700});
    t.adult_1 = pick(WalkPauses{400, 0, 400}, WalkPauses{1000, 1000, 1000});
    t.adult_2 = pick(WalkPauses{200, 200, 200}, WalkPauses{600, 600, 600});

    t.baby_special = pick(WalkPauses{200, 0, 200}, WalkPauses{500, 600, 600});
    t.child_special = pick(WalkPauses{100, 100, 100}, WalkPauses{400, 400, 400});
    t.youth_special = pick(WalkPauses{100, 200, 100}, WalkPauses{400, 400, 400});
    t.adult_special = pick(WalkPauses{200, 200, 400}, WalkPauses{600, 1000, 600});

    t.baby_droppings_ms = pick(Steps10{200, 400, 300, 800, 800, 800, 800, 800, 150, 150},
                               Steps10{500, 1000, 1000, 2000, 2000, 2000, 2000, 2000, 500, 500});
    t.child_droppings_ms = pick(Steps9{200, 300, 700, 1000, 700, 1000, 700, 300, 700},
                                Steps9{1000, 1000, 1500, 2500, 1500, 2500, 1500, 1000, 2000});
    t.youth_droppings_ms = pick(Steps7{600, 300, 700, 700, 300, 300, 600},
                                Steps7{2000, 800, 1500, 1500, 1000, 1000, 2000});
    t.adult_droppings_ms = pick(Steps6{700, 600, 600, 600, 600, 1000},
                                Steps6{2000, 2000, 1500, 1500, 1500, 2000});

    t.dream_passes = pick(60, 80);
    t.dream_pass_ms = pick(500, 2000);
    // Words 3 and 21 are followed by no pause in either profile.
    t.dream_word_ms = pick(Words{200, 200, 0, 100, 100, 200, 100, 200, 100, 200, 100,
                                 200, 100, 100, 100, 200, 200, 100, 300, 300, 0},
                           Words{600, 600, 0, 600, 600, 600, 600, 600, 600, 600, 600,
                                 600, 600, 600, 600, 600, 600, 600, 600, 600, 0});
    return t;
}

inline constexpr SceneTempo scene_standard = make_scene_tempo(false);
inline constexpr SceneTempo scene_slow = make_scene_tempo(true);

}  // namespace profiles
