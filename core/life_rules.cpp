#include "core/life_rules.h"

#include "actions/dream_and_death.h"

// Placeholders until the rules are written.
int idle_tick(Game&) { return 0; }
void satiety_loss_event(Game&) {}
void happiness_loss_event(Game&) {}
void discipline_loss_event(Game&) {}
void cleanliness_loss_event(Game&) {}
void virus_event(Game&) {}
void day_event(Game&) {}
void toggle_lights(Game&) {}
void coming_of_age(Game& game) { death_screen(game.stage); }
