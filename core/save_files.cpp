#include "core/save_files.h"

#include <fstream>

// Placeholders until the save files are written properly.
std::string read_life_status(Console&) { return {}; }

void write_life_status(Console&, std::string_view word) {
    std::ofstream("Live.dat", std::ios::binary) << word << "\r\n";
}

void load_game(Game&) {}

void save_and_exit(Game& game) { game.console().exit_program(0); }
