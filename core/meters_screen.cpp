// Menu choice 4: the four meters as bars, age and weight, and a clock that ticks until a key is pressed.
#include "core/meters_screen.h"

#include <cstdio>
#include <string>

#include "console/cp437.h"

namespace {

struct MeterRow {
    std::int16_t PetRecord::*meter;
    int row;
    std::string_view label;  // the bar goes between its two colons, columns 19 to 33
};

const MeterRow meter_rows[] = {
    {&PetRecord::discipline, 6, "     Kuri Puntari:               :"_cp},
    {&PetRecord::satiety, 8, "    Nälkä Puntari:               :"_cp},
    {&PetRecord::happiness, 10, " Iloisuus Puntari:               :"_cp},
    {&PetRecord::cleanliness, 12, "  Puhtaus Puntari:               :"_cp},
};

constexpr int bar_column = 19;
constexpr int shortest_bar = 3;
constexpr int longest_bar = 15;
constexpr std::string_view bar_cell = "▓"_cp;

// The clock line's hours and minutes take the digits they need, the seconds always two places.
std::string clock_line(const ClockReading& t) {
    char seconds[4];
    std::snprintf(seconds, sizeof seconds, "%2d", t.seconds);
    return " Kello on: " + std::to_string(t.hours) + " : " + std::to_string(t.minutes) + ":" + seconds;
}

}  // namespace

void show_meters(Game& game) {
    Console& console = game.console();
    PetRecord& pet = game.pet;

    for (const MeterRow& m : meter_rows)
        if (pet.*m.meter > longest_bar) pet.*m.meter = longest_bar;

    console.clear_screen();
    console.text_color(0);
    console.write_line();
    console.write_line();
    console.write_text("             TOKIN PUNTARI:");
    for (int i = 0; i < 3; ++i) console.write_line();

    console.text_color(3);
    for (const MeterRow& m : meter_rows) {
        console.write_text(m.label);
        console.write_line();
        console.write_line();
    }
    console.write_text(" _________________________________");
    console.write_line();
    console.write_text(" ---------------------------------");
    console.write_line();
    console.write_line();

    console.text_color(1);
    console.write_text(std::string(" IKÄ: "_cp) + std::to_string(pet.age) + " Vuotta");
    console.write_line();
    console.write_line();
    console.write_text(" PAINO " + std::to_string(pet.weight) + " Kg");
    for (int i = 0; i < 3; ++i) console.write_line();

    for (const MeterRow& m : meter_rows) {
        int value = pet.*m.meter;
        if (value < shortest_bar) continue;  // the clamp has seen to the other end
        std::string bar;
        for (int i = 0; i < value; ++i) bar += bar_cell;
        console.goto_xy(bar_column, m.row);
        console.write_text(bar);
        console.write_line();
    }

    // The clock line is written over the last one without clearing it: a shorter time leaves the tail of
    // the longer one standing.
    for (;;) {
        console.text_color(4);
        console.goto_xy(1, 22);
        console.write_text(" ---------------------");
        console.write_line();
        console.text_color(1);
        console.write_text(clock_line(console.read_clock()));
        if (console.key_pressed()) {
            console.read_key();
            return;
        }
        console.delay_ms(game.tempo().care.meters_clock_pause_ms);
    }
}
