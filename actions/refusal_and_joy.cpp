#include "actions/refusal_and_joy.h"

// Placeholders until the animations are drawn.
void refuse(const Stage&, std::int16_t) {}
void rejoice(const Stage&, std::int16_t) {}
