#include "core/meters_screen.h"

// Placeholder until the meters screen is written.
void show_meters(Game&) {}
