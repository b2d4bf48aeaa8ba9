// Menu choice 1: the food menu, the meal and what it does to the pet.
#pragma once

#include "core/game.h"

void feed(Game& game);
