// The rules that change the pet unasked: the idle tick, the random events, the birthday, the lights and
// the end of a life at 18.
#pragma once

#include <cstdint>

#include "core/game.h"

// Adds `delta` in the pet's 16-bit arithmetic: a field that passes the largest value wraps to the smallest.
inline void change(std::int16_t& field, int delta) { field = static_cast<std::int16_t>(field + delta); }

int idle_tick(Game& game);
void satiety_loss_event(Game& game);
void happiness_loss_event(Game& game);
void discipline_loss_event(Game& game);
void cleanliness_loss_event(Game& game);
void virus_event(Game& game);
void day_event(Game& game);
void toggle_lights(Game& game);
[[noreturn]] void coming_of_age(Game& game);
