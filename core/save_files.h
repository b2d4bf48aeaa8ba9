// Live.dat says whether a saved pet lives; Zorp.dat holds it. Both are CR LF text in the current directory.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "core/game.h"

std::string read_life_status(Console& console);
void write_life_status(Console& console, std::string_view word);
void load_game(Game& game);
[[noreturn]] void save_and_exit(Game& game);
