// The program's body: start-up, the endless main loop with its idle screen and menu, and the sleep watch.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/game.h"
#include "core/tick_tables.h"
#include "profiles/tempo_profile.h"

// Plays one run of the game on `console` and returns how it ended. `credits` is the line the menu shows
// and the integrity check tests; only a test hands in another.
ProgramExit run_game(Console& console, const TempoProfile& tempo);
ProgramExit run_game(Console& console, const TempoProfile& tempo, std::string_view credits);

// Loads the saved pet, or gives a new one its first values and hatches it.
void start_up(Game& game);
[[noreturn]] void main_loop(Game& game, std::string_view credits);
// Ticks the pet until a key is waiting; the key stays waiting.
void idle_loop(Game& game, AgeBand band);
void mayday_alarm(Game& game);

// The exit code of a program whose credit line has been tampered with.
inline constexpr int tampered_exit_code = 1;
