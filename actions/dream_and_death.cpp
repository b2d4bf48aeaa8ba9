#include "actions/dream_and_death.h"

#include "core/save_files.h"

// Placeholder dream; the death is real from the start: it never leaves a living pet behind.
void dream(const Stage&) {}

void death_screen(const Stage& stage) {
    write_life_status(stage.console, "Ded");
    stage.console.exit_program(0);
}
