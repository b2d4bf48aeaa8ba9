#include "core/feeding.h"

// Placeholder until feeding is written.
void feed(Game&) {}
