// Live.dat says whether a saved pet lives; Zorp.dat holds it. Both are CR LF text in the current directory.
//
// Every file operation reports its outcome through the console's io status and check_io, so a failed one
// ends the program with the run-time error report. A save replaces each file whole (a flushed temporary
// renamed over the old one), Zorp.dat before Live.dat: cut off at any instant, it leaves the old pet or the
// new one behind, never a half-written Zorp.dat behind a "Live". A save file that is a link is written
// where the link leads; a replaced file keeps its mode and, where the saver may, its owner; a file the
// player made read-only is refused. Where no file can be made beside it, it is rewritten in place.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/file_calls.h"
#include "core/game.h"

inline constexpr const char* life_file = "Live.dat";
inline constexpr const char* pet_file = "Zorp.dat";

// The saved age (0-18) and day (0-15) are written as codes of their own; other values have none.
extern const std::array<std::string_view, 19> age_codes;
extern const std::array<std::string_view, 16> day_codes;
// The two fixed lines that end every Zorp.dat, 44 and 32 bytes.
extern const std::string_view first_filler;
extern const std::string_view second_filler;

// The nine CR LF lines of Zorp.dat for this pet.
std::string pet_file_bytes(const PetRecord& pet);

std::string read_life_status(Console& console, FileCalls& calls = system_file_calls());
void write_life_status(Console& console, std::string_view word, FileCalls& calls = system_file_calls());
void load_game(Game& game, FileCalls& calls = system_file_calls());
[[noreturn]] void save_and_exit(Game& game, FileCalls& calls = system_file_calls());
