// The pet walking, hopping and leaping across the idle screen in the shape of its age band.
#pragma once

#include "profiles/stage.h"
#include "scenes/scene_state.h"

void idle_baby_1(const Stage& stage, SceneState& scenes);
void idle_baby_2(const Stage& stage, SceneState& scenes);
void idle_child_1(const Stage& stage, SceneState& scenes);
void idle_child_2(const Stage& stage, SceneState& scenes);
void idle_child_3(const Stage& stage, SceneState& scenes);
void idle_youth_1(const Stage& stage, SceneState& scenes);
void idle_youth_2(const Stage& stage, SceneState& scenes);
void idle_youth_3(const Stage& stage, SceneState& scenes);
void idle_adult_1(const Stage& stage, SceneState& scenes);
void idle_adult_2(const Stage& stage, SceneState& scenes);
