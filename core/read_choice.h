// The digit-key reader of every menu.
#pragma once

#include "profiles/stage.h"

// Reads keys until one is a digit from lo to hi; every other key (each byte of an extended key on its own)
// is answered with the 888 Hz beep. Nothing is echoed.
int read_choice(const Stage& stage, int lo, int hi);
