// The ten idle walks: one table row each, all walked by the one walk pattern. A hop or a jump is a frame
// drawn higher up; a faster walk has shorter pauses.
#include "scenes/idle_walks.h"

#include "scenes/walk_frames.h"
#include "scenes/walk_pattern.h"

namespace {

using namespace walk_frames;
using M = Measure;

//                            frame A        top frame B        top S1 pauses                end rule       wipe
constexpr Walk baby_1_walk   {baby_walk_a,   15, baby_walk_b,   15, 1, &SceneTempo::baby_1,  M::column, 68, Wipe::baby_area};
constexpr Walk baby_2_walk   {baby_walk_a,   14, baby_walk_b,   15, 1, &SceneTempo::baby_2,  M::column, 68, Wipe::baby_area};  // hops
constexpr Walk child_1_walk  {child_walk_a,  13, child_walk_b,  13, 3, &SceneTempo::child_1, M::steps,  20, Wipe::tall_area};
constexpr Walk child_2_walk  {child_walk_a,  13, child_walk_b,  13, 3, &SceneTempo::child_2, M::steps,  20, Wipe::tall_area};
constexpr Walk child_3_walk  {child_walk_a,  10, child_leap_b,  13, 3, &SceneTempo::child_3, M::steps,  20, Wipe::tall_area};  // leaps
constexpr Walk youth_1_walk  {youth_walk_a,  11, youth_walk_b,  11, 5, &SceneTempo::youth_1, M::steps,  16, Wipe::tall_area};
constexpr Walk youth_2_walk  {youth_walk_a,  11, youth_walk_b,  11, 5, &SceneTempo::youth_2, M::steps,  16, Wipe::tall_area};
constexpr Walk youth_3_walk  {youth_walk_a,  11, youth_walk_b,   9, 5, &SceneTempo::youth_3, M::steps,  16, Wipe::tall_area};  // jumps on B
constexpr Walk adult_1_walk  {adult_walk_a,   8, adult_walk_b,   8, 5, &SceneTempo::adult_1, M::steps,  16, Wipe::tall_area};
constexpr Walk adult_2_walk  {adult_walk_a,   8, adult_walk_b,   8, 5, &SceneTempo::adult_2, M::steps,  16, Wipe::tall_area};

}  // namespace

void idle_baby_1(const Stage& stage, SceneState& scenes) { walk(stage, scenes, baby_1_walk); }
void idle_baby_2(const Stage& stage, SceneState& scenes) { walk(stage, scenes, baby_2_walk); }
void idle_child_1(const Stage& stage, SceneState& scenes) { walk(stage, scenes, child_1_walk); }
void idle_child_2(const Stage& stage, SceneState& scenes) { walk(stage, scenes, child_2_walk); }
void idle_child_3(const Stage& stage, SceneState& scenes) { walk(stage, scenes, child_3_walk); }
void idle_youth_1(const Stage& stage, SceneState& scenes) { walk(stage, scenes, youth_1_walk); }
void idle_youth_2(const Stage& stage, SceneState& scenes) { walk(stage, scenes, youth_2_walk); }
void idle_youth_3(const Stage& stage, SceneState& scenes) { walk(stage, scenes, youth_3_walk); }
void idle_adult_1(const Stage& stage, SceneState& scenes) { walk(stage, scenes, adult_1_walk); }
void idle_adult_2(const Stage& stage, SceneState& scenes) { walk(stage, scenes, adult_2_walk); }
