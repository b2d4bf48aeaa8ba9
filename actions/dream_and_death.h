// The pet's dream, and the cross that ends its life.
#pragma once

#include "profiles/stage.h"

void dream(const Stage& stage);
// Records the death in Live.dat, shows the cross, waits for Enter twice and ends the program with code 0.
[[noreturn]] void death_screen(const Stage& stage);
