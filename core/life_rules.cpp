// The per-tick update with its death test, the five counting events and the virus alarm, the day event
// with the birthday, the light switch, and the farewell letter at 18.
#include "core/life_rules.h"

#include <array>

#include "actions/dream_and_death.h"
#include "console/cp437.h"
#include "scenes/scenery.h"

namespace {

constexpr int meter_top = 15;
constexpr int birthday = 15;

// An event fires on every period-th call; the calls in between only count.
bool counted_call(std::int16_t& counter, int period) {
    change(counter, 1);
    if (counter != period) return false;
    counter = 0;
    return true;
}

// The shared tail of every counting event: a fresh draw of 0-2 picks one of three changes.
void apply_drawn_change(Game& game, std::int16_t& field, const std::array<int, 3>& changes) {
    Console& console = game.console();
    console.reseed();
    console.delay_ms(game.tempo().core.event_pause_ms);
    change(field, changes[static_cast<std::size_t>(console.random_below(3))]);
}

void virus_alarm(Game& game) {
    Console& console = game.console();
    const CoreTempo& tempo = game.tempo().core;
    console.text_color(132);
    console.write_text(" VIRUES VIRUES VIRUES!!");
    console.write_line();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) console.delay_ms(tempo.virus_gap_ms);
        game.stage.beep(225, tempo.virus_tone_ms);
    }
    console.delay_ms(tempo.virus_after_ms);
    change(game.pet.happiness, -3);
}

void cut_back(std::int16_t& meter) {
    if (meter > meter_top) meter = meter_top;
}

}  // namespace

int idle_tick(Game& game) {
    PetRecord& pet = game.pet;
    Console& console = game.console();

    cut_back(pet.discipline);
    cut_back(pet.satiety);
    cut_back(pet.happiness);
    cut_back(pet.cleanliness);

    // Falling below 8 costs cleanliness once, more the lower the fall; training re-arms it. A pet that
    // falls to 3 or below in one go gets away with it.
    if (pet.discipline < 8 && !pet.discipline_penalty_done) {
        pet.discipline_penalty_done = true;
        if (pet.discipline >= 4) change(pet.cleanliness, -(10 - pet.discipline));
    }

    console.text_background(1);
    if (pet.sickness > 5 || pet.happiness < 3 || pet.cleanliness < 3 || pet.satiety < 3) death_screen(game.stage);
    set_sky_selector(game.scenes, pet.days);
    console.delay_ms(game.tempo().core.tick_pause_ms);
    console.reseed();
    return console.random_below(26);
}

void satiety_loss_event(Game& game) {
    if (counted_call(game.pet.satiety_loss_count, 3)) apply_drawn_change(game, game.pet.satiety, {-1, -2, -3});
}

void happiness_loss_event(Game& game) {
    if (counted_call(game.pet.happiness_loss_count, 3))
        apply_drawn_change(game, game.pet.happiness, {-1, -2, -3});
}

void discipline_loss_event(Game& game) {
    game.pet.training_count = 0;  // left alone, the pet forgets its training
    if (counted_call(game.pet.discipline_loss_count, 3))
        apply_drawn_change(game, game.pet.discipline, {-2, -3, -4});
}

void cleanliness_loss_event(Game& game) {
    if (!counted_call(game.pet.cleanliness_loss_count, 4)) return;
    if (game.pet.cleanliness < 8) virus_event(game);  // dirt lets the virus in
    apply_drawn_change(game, game.pet.cleanliness, {-1, -2, -3});
}

void virus_event(Game& game) {
    if (!counted_call(game.pet.virus_count, 3)) return;
    virus_alarm(game);
    apply_drawn_change(game, game.pet.sickness, {1, 2, 3});
}

void day_event(Game& game) {
    PetRecord& pet = game.pet;
    set_sky_selector(game.scenes, pet.days);
    change(pet.days, 1);
    if (pet.days != birthday) return;
    dream(game.stage);
    dream(game.stage);
    pet.sleep_count = 0;
    change(pet.happiness, -3);
    change(pet.satiety, -5);
    change(pet.discipline, -3);
    change(pet.cleanliness, -2);
    change(pet.weight, 10);
    change(pet.age, 1);
}

void toggle_lights(Game& game) {
    PetRecord& pet = game.pet;
    if (pet.lights_off) {
        pet.lights_off = false;
        pet.dreamed = false;
    } else {
        pet.lights_off = true;
    }
}

void coming_of_age(Game& game) {
    Console& console = game.console();
    console.text_mode(1);
    console.text_color(1);
    console.clear_screen();
    // The second line is exactly 40 columns: it wraps by itself, so its line end leaves a blank row.
    static constexpr std::array<std::string_view, 9> farewell = {
        " Lemmikkisi on tullut jo 18 vuotiaaksi."_cp,
        ""_cp,
        " Tiedän että tämä on sinulle vaikea asia"_cp,
        " mutta ZORP petoeläin TOK on kuollut ja"_cp,
        ""_cp,
        " ja on aika heittää multaa päälle."_cp,
        ""_cp,
        ""_cp,
        " Terveisin Vosku"_cp,
    };
    for (std::string_view line : farewell) {
        console.write_text(line);
        console.write_line();
    }
    console.read_key();
    console.text_mode(3);
    console.text_background(1);
    console.clear_screen();
    death_screen(game.stage);
}
