// Start-up, the main loop's passes between the idle screen and the menu, the idle loop and the hunger
// alarm.
#include "core/main_loop.h"

#include "core/life_rules.h"
#include "core/menu.h"
#include "core/save_files.h"
#include "scenes/scenery.h"

namespace {

// Sets only these seven fields; the counters, flags and sickness rely on the zero and false
// defaults of a fresh PetRecord.
void give_new_game_values(PetRecord& pet) {
    pet.satiety = 10;
    pet.happiness = 10;
    pet.cleanliness = 10;
    pet.discipline = 10;
    pet.weight = 5;
    pet.age = 0;
    pet.days = 0;
}

}  // namespace

ProgramExit run_game(Console& console, const TempoProfile& tempo) { return run_game(console, tempo, credit_line); }

ProgramExit run_game(Console& console, const TempoProfile& tempo, std::string_view credits) {
    Game game(console, tempo);
    try {
        start_up(game);
        // Never returns, so the value of run_game comes only from the catch below.
        main_loop(game, credits);
    } catch (ProgramExit& end) {
        return end;
    }
}

void start_up(Game& game) {
    Console& console = game.console();
    // The match is exact and the line end is already stripped: "Live" loads the pet, while "live"
    // or an empty line hatches a new one.
    if (read_life_status(console) == "Live") {
        load_game(game);
        return;
    }
    give_new_game_values(game.pet);
    console.clear_screen();
    console.text_background(1);
    hatching(game.stage);
}

void main_loop(Game& game, std::string_view credits) {
    Console& console = game.console();
    for (;;) {
        console.text_background(1);
        console.clear_screen();
        if (!credit_line_intact(credits)) console.exit_program(tampered_exit_code);
        // Tested once per pass, so a pet that turns 18 later in the pass lives on until the menu
        // returns.
        if (game.pet.age == 18) coming_of_age(game);
        // The band is fixed on entry; a birthday during the idle loop changes it only on the next
        // pass.
        idle_loop(game, age_band(game.pet.age));

        console.read_key();  // the key that ended the idle screen chooses nothing
        console.text_mode(1);
        console.text_background(4);
        console.clear_screen();
        show_menu(game, credits);
        console.text_mode(3);
        console.text_background(1);
    }
}

void idle_loop(Game& game, AgeBand band) {
    // The key is tested after the tick, so each pass costs the pet at least one tick even when a
    // key is already waiting.
    do {
        // Sounds before idle_tick's death test: satiety 4 or 3 is a warning, while 2 sounds the
        // alarm and then dies in the same tick.
        if (game.pet.satiety < 5) mayday_alarm(game);
        int draw = idle_tick(game);
        run_tick_entry(game, tick_entry(band, draw, game.tempo().core));
    } while (!game.console().key_pressed());
}

void mayday_alarm(Game& game) {
    Console& console = game.console();
    const CoreTempo& tempo = game.tempo().core;
    console.text_color(132);
    console.write_text(" MAYDEY MAYDAY MAYDAY!!");
    console.write_line();
    for (int i = 0; i < 4; ++i) {
        // Pauses only between tones: four tones, three gaps.
        if (i > 0) console.delay_ms(tempo.mayday_gap_ms);
        game.stage.beep(225, tempo.mayday_tone_ms);
    }
}
