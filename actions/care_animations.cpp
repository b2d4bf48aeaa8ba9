#include "actions/care_animations.h"

// Placeholders until the care is drawn.
void first_aid_animation(const Stage&) {}
void training_animation(const Stage&) {}
void bath_animation(const Stage&) {}
