#include "scenes/scenery.h"

// Placeholders until the landscape is drawn.
void fill_band(const Stage&, int, int, int) {}
void fill_tall_band(const Stage&, int, int, int) {}
void draw_scenery(const Stage&, const SceneState&) {}
void draw_cloudy_scenery(const Stage&) {}
void set_sky_selector(SceneState& scenes, std::int16_t value) { scenes.sky_selector = value; }
void crack_tone(const Stage&) {}
void hatching(const Stage&) {}
