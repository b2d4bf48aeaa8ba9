// The landscape every idle scene stands in (sky, clouds, sun, ground) and the hatching of a new pet.
#pragma once

#include <cstdint>

#include "profiles/stage.h"
#include "scenes/scene_state.h"

void fill_band(const Stage& stage, int column, int row, int colour);
void fill_tall_band(const Stage& stage, int column, int row, int colour);
void draw_scenery(const Stage& stage, const SceneState& scenes);
void draw_cloudy_scenery(const Stage& stage);
void set_sky_selector(SceneState& scenes, std::int16_t value);
void crack_tone(const Stage& stage);
void hatching(const Stage& stage);
