// The pet eating and drinking what it was given.
#pragma once

#include "profiles/stage.h"

void food_water(const Stage& stage);
void food_juice(const Stage& stage);
void food_grill_meat(const Stage& stage);
void food_fish(const Stage& stage);
void food_hamburger(const Stage& stage);
void food_ice_cream(const Stage& stage);
