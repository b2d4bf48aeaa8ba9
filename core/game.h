// One running game: the console and tempo it plays on, the pet, and the idle scenes' counters. Core
// procedures take a Game; nothing of it is global, so every test starts from a fresh one.
#pragma once

#include "core/pet_record.h"
#include "profiles/stage.h"
#include "scenes/scene_state.h"

struct Game {
    Game(Console& c, const TempoProfile& t) : stage{c, t} {}

    Stage stage;
    PetRecord pet;
    SceneState scenes;

    Console& console() const { return stage.console; }
    const TempoProfile& tempo() const { return stage.tempo; }
};
