// The special walks on yellow ground that end with the pet leaving a pile behind.
#pragma once

#include "profiles/stage.h"
#include "scenes/scene_state.h"

void idle_baby_special(const Stage& stage, SceneState& scenes);
void idle_child_special(const Stage& stage, SceneState& scenes);
void idle_youth_special(const Stage& stage, SceneState& scenes);
void idle_adult_special(const Stage& stage, SceneState& scenes);
