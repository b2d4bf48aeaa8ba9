// First aid, a training lesson and a bath, as the player sees them.
#pragma once

#include "profiles/stage.h"

void first_aid_animation(const Stage& stage);
void training_animation(const Stage& stage);
void bath_animation(const Stage& stage);
