// Rock, paper, scissors against the pet: five decisive turns.
#pragma once

#include <cstdint>

#include "profiles/stage.h"

void rock_paper_scissors(const Stage& stage, std::int16_t age);
