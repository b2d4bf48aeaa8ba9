#include "actions/rock_paper_scissors.h"

// Placeholder until the game is played.
void rock_paper_scissors(const Stage&, std::int16_t) {}
