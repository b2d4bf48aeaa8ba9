#include "actions/food_animations.h"

// Placeholders until the meals are drawn.
void food_water(const Stage&) {}
void food_juice(const Stage&) {}
void food_grill_meat(const Stage&) {}
void food_fish(const Stage&) {}
void food_hamburger(const Stage&) {}
void food_ice_cream(const Stage&) {}
