#include "core/care_actions.h"

// Placeholders until the care actions are written.
void play(Game&) {}
void bathe(Game&) {}
void air_room(Game&) {}
void give_first_aid(Game&) {}
void train(Game&) {}
