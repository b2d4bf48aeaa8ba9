// The pet's two answers: shaking its head on black, and jumping for joy on cyan.
#pragma once

#include <cstdint>

#include "profiles/stage.h"

void refuse(const Stage& stage, std::int16_t age);
void rejoice(const Stage& stage, std::int16_t age);
