// Menu choices 2, 5, 6, 7 and 8: play, bath, fresh air, first aid and training.
#pragma once

#include "core/game.h"

void play(Game& game);
void bathe(Game& game);
void air_room(Game& game);
void give_first_aid(Game& game);
void train(Game& game);
