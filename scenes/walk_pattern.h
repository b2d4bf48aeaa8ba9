// The one walk every idle walk and special walk follows: the pet crosses the landscape from the left in
// two alternating frames until its end rule holds or a key is waiting. A walk is a row of data.
#pragma once

#include "profiles/stage.h"
#include "scenes/art.h"
#include "scenes/scene_state.h"

// What is wiped before each frame: rows 14-19 around the small baby, rows 6-19 around the older bands.
enum class Wipe { baby_area, tall_area };
void wipe_pet_area(const Stage& stage, Wipe wipe);

enum class Landscape {
    sunny,  // cloud and sun, green ground: the ordinary walks
    cloudy  // three clouds, yellow ground: the special walks
};

// Where the walk stops: at a column (the baby, which counts no steps) or at a step count.
enum class Measure { column, steps };

struct Walk {
    Art frame_a;
    int top_a;
    Art frame_b;
    int top_b;
    int first_step;  // columns gained before frame A; frame B always gains 3 more
    WalkPauses SceneTempo::*pauses;
    Measure measure;
    int end_at;
    Wipe wipe;
    Landscape landscape = Landscape::sunny;
    int colour_after = 2;  // selected after frame B; -1 selects none
    // Played when the end rule holds, before the walk returns: the special walks' droppings scenes.
    void (*finale)(const Stage&) = nullptr;
};

void walk(const Stage& stage, SceneState& scenes, const Walk& w);
