// What each tick of the idle screen runs: one 26-row table per age band, looked up by the tick's draw.
#pragma once

#include <cstdint>

#include "core/game.h"

enum class AgeBand { baby, child, youth, adult };

AgeBand age_band(std::int16_t age);

// One row: a random event of the pet's life, or an idle scene and what it does to cleanliness.
struct TickEntry {
    void (*event)(Game&) = nullptr;
    void (*scene)(const Stage&, SceneState&) = nullptr;
    int cleanliness_change = 0;
};

// The row for `draw` (0-25) in the band's table, as the tempo profile has it.
TickEntry tick_entry(AgeBand band, int draw, const CoreTempo& tempo);
void run_tick_entry(Game& game, const TickEntry& entry);
