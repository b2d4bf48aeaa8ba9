// Menu choice 4: the pet's meters, age and weight, and a live clock.
#pragma once

#include "core/game.h"

void show_meters(Game& game);
