// The landscape every idle scene stands in, and the hatching that opens a new game.
#include "scenes/scenery.h"

#include <initializer_list>
#include <span>
#include <string>

#include "console/cp437.h"
#include "scenes/art.h"
#include "scenes/walk_frames.h"

namespace {

constexpr int sky = 1;
constexpr int cloud = 15;
constexpr int sun = 14;
constexpr int blinking_pet = pet_colour + 128;
constexpr std::int16_t sunless_day = 14;

const std::string full_row(80, '\xDB');  // 219 is the full block
const std::string short_row(79, '\xDB');

// A run of full blocks written from (column, row) and ended with a line end.
struct Run {
    int column;
    int row;
    int cells;
};

constexpr Run cloud_runs[] = {{10, 3, 6}, {8, 4, 10}, {5, 5, 14}};
constexpr Run sun_runs[] = {{45, 2, 7}, {45, 3, 7}, {45, 4, 7}};
constexpr Run cloudy_runs[] = {
    {10, 3, 9}, {6, 4, 13}, {3, 5, 17},                  // the left cloud
    {18, 2, 7}, {16, 3, 11}, {14, 4, 16},                // the middle one
    {38, 1, 11}, {35, 2, 15}, {30, 3, 22}, {28, 4, 14},  // the big one
};

void draw_runs(Console& console, std::span<const Run> runs) {
    for (const Run& run : runs) {
        console.goto_xy(run.column, run.row);
        console.write_text(std::string_view(full_row).substr(0, static_cast<std::size_t>(run.cells)));
        console.write_line();
    }
}

// Full rows and a last one short of the right edge, written without a line end so the text wraps from
// row to row. The short row keeps a fill on the ground from reaching the bottom-right cell, whose writing
// would scroll the whole screen.
void fill_rows(Console& console, int column, int row, int colour, int full_rows) {
    console.text_color(colour);
    console.goto_xy(column, row);
    for (int i = 0; i < full_rows; ++i) console.write_text(full_row);
    console.write_text(short_row);
}

// ---- Hatching ---------------------------------------------------------------------------------------

// The egg is the upright baby, rising out of the ground a row at a time at column 40.
namespace egg {
constexpr std::string_view top = walk_frames::baby_walk_b[0];
constexpr std::string_view eyes = walk_frames::baby_walk_b[1];
constexpr std::string_view shifted_eyes = "▓█ █░█░ █▓"_cp;
constexpr std::string_view body = walk_frames::baby_walk_b[2];
constexpr std::string_view mouth = walk_frames::baby_walk_b[3];
constexpr int column = 40;
}  // namespace egg

enum class Sound { none, crack, knock };

struct HatchStep {
    int SceneTempo::*pause;  // waited first; nullptr for none
    Sound before;            // sounded before the rows are written
    Frame rows;
    Sound after;
};

Frame egg_rows(int top_row, std::initializer_list<std::string_view> rows) {
    return Frame{egg::column, top_row, -1, rows};
}

const HatchStep hatch_steps[] = {
    {&SceneTempo::hatch_start_ms, Sound::none, egg_rows(19, {egg::top}), Sound::crack},
    {&SceneTempo::hatch_second_ms, Sound::none, egg_rows(18, {egg::top, egg::eyes}), Sound::crack},
    {&SceneTempo::hatch_rock_ms, Sound::knock, egg_rows(18, {egg::top, egg::shifted_eyes}), Sound::none},
    {&SceneTempo::hatch_rock_ms, Sound::knock, egg_rows(18, {egg::top, egg::eyes}), Sound::none},
    {&SceneTempo::hatch_rock_ms, Sound::knock, egg_rows(18, {egg::top, egg::shifted_eyes}), Sound::none},
    {&SceneTempo::hatch_third_ms, Sound::crack, egg_rows(17, {egg::top, egg::eyes, egg::body}), Sound::none},
    {&SceneTempo::hatch_fourth_ms, Sound::crack,
     egg_rows(16, {egg::top, egg::eyes, egg::body, egg::mouth}), Sound::none},
    {&SceneTempo::hatch_last_crack_ms, Sound::crack, Frame{}, Sound::none},
    // The mouth row's last cell, which the shorter feet row below does not cover.
    {nullptr, Sound::none, Frame{49, 19, sky, {"█"_cp}}, Sound::none},
    {nullptr, Sound::none, art_at(walk_frames::baby_walk_b, egg::column, 15, blinking_pet), Sound::none},
    {&SceneTempo::hatch_blink_ms, Sound::none, Frame{}, Sound::none},
};

void sound(const Stage& stage, Sound s) {
    constexpr int knock_hz = 100;
    if (s == Sound::crack) crack_tone(stage);
    if (s == Sound::knock) stage.beep(knock_hz, stage.tempo.scenes.hatch_knock_ms);
}

}  // namespace

void fill_band(const Stage& stage, int column, int row, int colour) {
    fill_rows(stage.console, column, row, colour, 5);
}

void fill_tall_band(const Stage& stage, int column, int row, int colour) {
    fill_rows(stage.console, column, row, colour, 13);
}

void draw_scenery(const Stage& stage, const SceneState& scenes) {
    Console& console = stage.console;
    console.text_background(sky);
    console.text_color(cloud);
    draw_runs(console, cloud_runs);
    // On the sunless day the sun is painted in the sky's own colour, which also wipes one drawn before.
    console.text_color(scenes.sky_selector == sunless_day ? sky : sun);
    draw_runs(console, sun_runs);
    console.text_color(pet_colour);
}

void draw_cloudy_scenery(const Stage& stage) {
    Console& console = stage.console;
    console.text_background(sky);
    console.text_color(cloud);
    draw_runs(console, cloudy_runs);
    console.text_color(pet_colour);
}

void set_sky_selector(SceneState& scenes, std::int16_t value) { scenes.sky_selector = value; }

void crack_tone(const Stage& stage) {
    constexpr int high_hz = 225;
    constexpr int low_hz = 150;
    const SceneTempo& t = stage.tempo.scenes;
    Console& console = stage.console;
    console.delay_ms(t.crack_wait_ms);
    console.tone(high_hz);
    console.delay_ms(t.crack_high_ms);
    console.tone(low_hz);
    console.delay_ms(t.crack_low_ms);
    console.tone_off();
}

void hatching(const Stage& stage) {
    Console& console = stage.console;
    SceneState fresh;  // the hatching day always has its sun
    console.clear_screen();
    draw_scenery(stage, fresh);
    fill_band(stage, 1, 20, 2);
    console.text_color(pet_colour);
    for (const HatchStep& step : hatch_steps) {
        if (step.pause != nullptr) console.delay_ms(stage.tempo.scenes.*step.pause);
        sound(stage, step.before);
        draw_frame(console, step.rows);
        sound(stage, step.after);
    }
    console.text_color(pet_colour);
}
