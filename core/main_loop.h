// The program's body: start-up, the endless main loop with its idle screen and menu, and the sleep watch.
#pragma once

#include "console/console.h"
#include "profiles/tempo_profile.h"

// Plays one run of the game on `console` and returns how it ended.
ProgramExit run_game(Console& console, const TempoProfile& tempo);
