#include "scenes/special_scenes.h"

// Placeholders until the special scenes are drawn.
void idle_baby_special(const Stage&, SceneState&) {}
void idle_child_special(const Stage&, SceneState&) {}
void idle_youth_special(const Stage&, SceneState&) {}
void idle_adult_special(const Stage&, SceneState&) {}
