#include "scenes/idle_walks.h"

// Placeholders until the walks are drawn.
void idle_baby_1(const Stage&, SceneState&) {}
void idle_baby_2(const Stage&, SceneState&) {}
void idle_child_1(const Stage&, SceneState&) {}
void idle_child_2(const Stage&, SceneState&) {}
void idle_child_3(const Stage&, SceneState&) {}
void idle_youth_1(const Stage&, SceneState&) {}
void idle_youth_2(const Stage&, SceneState&) {}
void idle_youth_3(const Stage&, SceneState&) {}
void idle_adult_1(const Stage&, SceneState&) {}
void idle_adult_2(const Stage&, SceneState&) {}
