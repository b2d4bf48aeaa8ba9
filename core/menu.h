// The 40-column menu: its screen, the confirmed choice, the lights switch and the sleep watch.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/game.h"

// The authorship line in the menu's footer, and the checksum it must match.
inline constexpr std::string_view credit_line = "Tok-peli (c) Zorp-paja 95";
inline constexpr std::uint32_t credit_line_checksum = 0xb48dca68;

// FNV-1a over the line's bytes compared with the stored checksum.
bool credit_line_intact(std::string_view line, std::uint32_t checksum = credit_line_checksum);

// Draws the menu with `credits` in its footer, reads and confirms choices, and returns once a care action
// has run. The lights switch and the sleep watch stay inside; choice 9 ends the program.
void show_menu(Game& game, std::string_view credits = credit_line);
void draw_menu(Game& game, std::string_view credits);
// The dark screen while the lights are off; ends with the menu's mode and colours selected.
void sleep_watch(Game& game);
