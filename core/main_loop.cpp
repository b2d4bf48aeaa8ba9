#include "core/main_loop.h"

// Placeholder until the main loop is written.
ProgramExit run_game(Console&, const TempoProfile&) { return {}; }
