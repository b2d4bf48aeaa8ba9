// The rules that change the pet unasked: the idle tick, the random events, the birthday, the lights and
// the end of a life at 18.
#pragma once

#include "core/game.h"

int idle_tick(Game& game);
void satiety_loss_event(Game& game);
void happiness_loss_event(Game& game);
void discipline_loss_event(Game& game);
void cleanliness_loss_event(Game& game);
void virus_event(Game& game);
void day_event(Game& game);
void toggle_lights(Game& game);
[[noreturn]] void coming_of_age(Game& game);
