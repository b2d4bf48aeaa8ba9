// The walk pattern shared by the ten idle walks and the four special walks.
#include "scenes/walk_pattern.h"

#include "scenes/scenery.h"

void wipe_pet_area(const Stage& stage, Wipe wipe) {
    constexpr int sky = 1;
    if (wipe == Wipe::baby_area)
        fill_band(stage, 1, 14, sky);
    else
        fill_tall_band(stage, 1, 6, sky);
}

void walk(const Stage& stage, SceneState& scenes, const Walk& w) {
    Console& console = stage.console;
    const WalkPauses& pause = stage.tempo.scenes.*w.pauses;
    const bool counts_steps = w.measure == Measure::steps;

    scenes.walk_column = 0;
    scenes.walk_steps = 0;
    if (w.landscape == Landscape::sunny) {
        draw_scenery(stage, scenes);
        fill_band(stage, 1, 20, 2);
    } else {
        draw_cloudy_scenery(stage);
        fill_band(stage, 1, 20, 14);
    }

    for (;;) {
        console.delay_ms(pause.before_a_ms);
        scenes.walk_column = static_cast<std::int16_t>(scenes.walk_column + w.first_step);
        if (pause.step_ms > 0) console.delay_ms(pause.step_ms);
        wipe_pet_area(stage, w.wipe);
        if (counts_steps) scenes.walk_steps = static_cast<std::int16_t>(scenes.walk_steps + 2);
        draw_frame(console, art_at(w.frame_a, scenes.walk_column, w.top_a));
        console.delay_ms(pause.before_b_ms);
        scenes.walk_column = static_cast<std::int16_t>(scenes.walk_column + 3);
        wipe_pet_area(stage, w.wipe);
        draw_frame(console, art_at(w.frame_b, scenes.walk_column, w.top_b));
        if (w.colour_after >= 0) console.text_color(w.colour_after);

        // The end rule is looked at before the keyboard, so a finale plays even with a key waiting. For a
        // walk without one the order does not matter: both ways out end the walk the same.
        int reached = counts_steps ? scenes.walk_steps : scenes.walk_column;
        if (reached == w.end_at) {
            if (w.finale != nullptr) w.finale(stage);
            break;
        }
        // Noticed only here, so the iteration under way always finishes; the key stays for the idle loop.
        if (console.key_pressed()) break;
    }

    scenes.walk_column = 0;
    scenes.walk_steps = 0;
}
