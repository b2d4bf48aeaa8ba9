// The menu of nine care choices, each confirmed by pressing its digit twice; the lights switch; and the
// sleep watch, which ends in a dream when it is left alone long enough.
#include "core/menu.h"

#include <array>

#include "actions/dream_and_death.h"
#include "actions/refusal_and_joy.h"
#include "console/cp437.h"
#include "core/care_actions.h"
#include "core/feeding.h"
#include "core/life_rules.h"
#include "core/meters_screen.h"
#include "core/read_choice.h"
#include "core/save_files.h"

namespace {

constexpr int menu_colour = 2;
constexpr int highlight_colour = 1;
constexpr int lights_choice = 3;
constexpr int save_choice = 9;

// Label and bar lines of 40 columns wrap by themselves, so each line end after them leaves a blank row.
struct MenuLine {
    std::string_view text;
    int line_ends;
};
const std::array<MenuLine, 8> menu_lines = {{
    {""_cp, 1},
    {"           TYRANNOSAURUS TOK "_cp, 4},
    {"  1 RUOKI      4 PUNTARI      7 ENSIAPU "_cp, 1},
    {" █████████     █████████      █████████ "_cp, 2},
    {"  2 LEIKI      5 KYLVETÄ      8 KOULUTA "_cp, 1},
    {" █████████     █████████      █████████ "_cp, 2},
    {"  3 VALOT      6 TUULETA      9 DOSSIIN "_cp, 1},
    {" █████████     █████████      █████████"_cp, 4},
}};
constexpr std::string_view footer_indent = "       ";
constexpr std::string_view highlight_bar = "█████████"_cp;

struct MenuItem {
    int bar_column;
    int bar_row;
    void (*action)(Game&);  // null for the lights switch and the save
};
// Indexed by choice - 1.
const std::array<MenuItem, 9> menu_items = {{
    {2, 8, feed},
    {2, 13, play},
    {2, 18, nullptr},
    {16, 8, show_meters},
    {16, 13, bathe},
    {16, 18, air_room},
    {31, 8, give_first_aid},
    {31, 13, train},
    {31, 18, nullptr},
}};

std::uint32_t fnv1a(std::string_view bytes) {
    std::uint32_t hash = 0x811c9dc5u;
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x01000193u;
    return hash;
}

// Choice 3 confirmed. Switching off starts the watch; the first three switch-offs of a year please the
// pet, later ones annoy it.
void lights_switch(Game& game) {
    PetRecord& pet = game.pet;
    toggle_lights(game);
    if (!pet.lights_off) return;
    pet.dreamed = false;
    change(pet.sleep_count, 1);
    if (pet.sleep_count > 3) change(pet.happiness, -4);
    change(pet.happiness, 2);
    sleep_watch(game);
}

}  // namespace

bool credit_line_intact(std::string_view line, std::uint32_t checksum) { return fnv1a(line) == checksum; }

void draw_menu(Game& game, std::string_view credits) {
    Console& console = game.console();
    console.text_color(menu_colour);
    console.clear_screen();
    for (const MenuLine& l : menu_lines) {
        console.write_text(l.text);
        for (int i = 0; i < l.line_ends; ++i) console.write_line();
    }
    console.write_text(footer_indent);
    console.write_text(credits);
    console.write_line();
}

void show_menu(Game& game, std::string_view credits) {
    Console& console = game.console();
    const CoreTempo& tempo = game.tempo().core;
    for (;;) {
        draw_menu(game, credits);
        int choice = read_choice(game.stage, 1, 9);
        if (game.pet.lights_off && choice != lights_choice) {
            refuse(game.stage, game.pet.age);
            sleep_watch(game);
            continue;
        }
        const MenuItem& item = menu_items[static_cast<std::size_t>(choice - 1)];
        game.stage.beep(100, tempo.highlight_tone_ms);
        console.text_color(highlight_colour);
        console.goto_xy(item.bar_column, item.bar_row);
        console.write_text(highlight_bar);
        if (read_choice(game.stage, 1, 9) != choice) continue;  // not confirmed: the menu afresh
        if (choice == lights_choice) {
            lights_switch(game);
            continue;
        }
        if (choice == save_choice) save_and_exit(game);
        item.action(game);
        return;
    }
}

void sleep_watch(Game& game) {
    Console& console = game.console();
    const CoreTempo& tempo = game.tempo().core;
    // A watch entered after this period's dream starts past the dream's step and only gets there again
    // once the 16-bit counter has wrapped round.
    std::int16_t watch_counter = game.pet.dreamed ? static_cast<std::int16_t>(tempo.sleep_watch_dreamed_start) : 0;
    do {
        change(watch_counter, 1);
        console.delay_ms(tempo.sleep_watch_step_ms);
        console.text_background(0);
        console.clear_screen();
        console.text_background(0);
    } while (!console.key_pressed() && watch_counter != tempo.sleep_watch_dream_at);

    if (watch_counter == tempo.sleep_watch_dream_at) {
        // A key that came with the dream stays waiting for the menu.
        dream(game.stage);
        change(game.pet.satiety, -5);
        game.pet.dreamed = true;
        change(game.pet.days, 1);
    } else {
        console.read_key();
    }
    console.text_mode(1);
    console.text_background(4);
    console.clear_screen();
}
