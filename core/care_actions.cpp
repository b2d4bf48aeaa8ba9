// Menu choices 2, 5, 6, 7 and 8: whether the pet accepts, the animation it gets, and what that does to its
// meters and counters. Nothing here clamps a meter; the next idle tick does.
#include "core/care_actions.h"

#include <iterator>

#include "actions/care_animations.h"
#include "actions/dream_and_death.h"
#include "actions/refusal_and_joy.h"
#include "actions/rock_paper_scissors.h"
#include "console/cp437.h"

namespace {

// A draw made right after reseeding from the clock.
int fresh_draw(Console& console, int n) {
    console.reseed();
    return console.random_below(n);
}

constexpr int fresh_air_visits = 4;  // airings the pet stands between two first aids

// The seven colour flashes of the airing: red, blue, red, blue, red, blue, red.
constexpr int airing_backgrounds[7] = {4, 1, 4, 1, 4, 1, 4};

}  // namespace

void play(Game& game) {
    PetRecord& pet = game.pet;
    rock_paper_scissors(game.stage, pet.age);
    constexpr int happiness_gain[3] = {3, 5, 4};
    pet.happiness += happiness_gain[fresh_draw(game.console(), 3)];
}

void bathe(Game& game) {
    PetRecord& pet = game.pet;
    if (pet.cleanliness == 15) {
        refuse(game.stage, pet.age);
        return;
    }
    bath_animation(game.stage);
    // The bath's draw goes on from wherever the generator stands: no reseed.
    pet.cleanliness += game.console().random_below(3) == 2 ? 4 : 3;
    if (pet.cleanliness < 10) rejoice(game.stage, pet.age);
}

void air_room(Game& game) {
    PetRecord& pet = game.pet;
    Console& console = game.console();
    if (pet.airing_count == fresh_air_visits) {
        pet.happiness -= 2;
        pet.cleanliness -= 1;
        refuse(game.stage, pet.age);
        return;
    }
    ++pet.airing_count;
    if (pet.happiness <= 15) {
        ++pet.happiness;
        ++pet.cleanliness;
    }
    if (pet.airing_count == fresh_air_visits) pet.sickness += 3;
    if (pet.sickness == 5) death_screen(game.stage);

    const CareTempo& tempo = game.tempo().care;
    for (std::size_t flash = 0; flash < std::size(airing_backgrounds); ++flash) {
        console.text_background(airing_backgrounds[flash]);
        console.clear_screen();
        console.delay_ms(tempo.airing_flash_ms[flash]);
    }
    console.text_background(1);
    console.text_mode(3);
    console.text_background(1);
    console.clear_screen();
    console.delay_ms(tempo.airing_blank_ms);
    console.text_color(0);
    console.goto_xy(20, 10);
    console.write_text("  Vanha ilma ulos, uusi sisään"_cp);
    console.write_line();
    console.goto_xy(20, 11);
    console.write_text(" Ja niin on taas hyvä hengittää!"_cp);
    console.write_line();
    console.delay_ms(tempo.airing_message_ms);
}

void give_first_aid(Game& game) {
    PetRecord& pet = game.pet;
    game.console().clear_screen();
    game.console().text_background(1);
    if (pet.sickness == 0) refuse(game.stage, pet.age);
    if (pet.sickness > 0) {
        first_aid_animation(game.stage);
        rejoice(game.stage, pet.age);
        pet.happiness += 2;
        pet.airing_count = 0;
        pet.sickness = 0;
    }
}

void train(Game& game) {
    PetRecord& pet = game.pet;
    Console& console = game.console();
    ++pet.training_count;
    if (pet.discipline > 14) ++pet.training_count;
    // Equality on purpose: a lesson that counts twice can step over 3 or 5.
    if (pet.training_count == 3) pet.happiness -= 5;
    if (pet.training_count == 5) death_screen(game.stage);
    pet.discipline_penalty_done = false;
    console.text_color(0);
    console.clear_screen();
    if (pet.discipline > 13) pet.happiness -= 1;
    pet.discipline += 2;
    training_animation(game.stage);
}
