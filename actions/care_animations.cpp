// First aid, a training lesson and a bath: the frames of each, and the one loop that walks their steps.
#include "actions/care_animations.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

#include "console/cp437.h"
#include "console/frame.h"

namespace {

// A picture is the frames of its colours, drawn one after the other on the cleared screen.
using Picture = std::vector<Frame>;

// One row of an animation table, which play_steps carries out in a fixed order: clear, picture,
// tone, tune, pause. The two durations are pointers to members of CareTempo, so a table only names
// a duration and its value is looked up in stage.tempo.care when the step is played.
struct CareStep {
    bool clear;                      // clear the screen first
    const Picture* picture;          // nullptr: draw nothing
    int tone_hz;                     // 0: no tone
    // Read only when tone_hz is not 0, and must not be nullptr then, because play_steps tests
    // tone_hz alone.
    int CareTempo::*tone_ms;
    int CareTempo::*pause_ms;        // nullptr: no pause
    bool tune = false;               // the bath tune, after the tone if any
};

// The bath tune rises as the pet goes under; its note lengths are in the tempo.
constexpr int bath_tune_hz[10] = {340, 360, 400, 340, 360, 400, 450, 500, 530, 600};

// Holds each pitch for the entry of bath_tune_ms with the same index, so the tempo must supply at
// least ten lengths.
void play_bath_tune(const Stage& stage) {
    for (std::size_t note = 0; note < std::size(bath_tune_hz); ++note) {
        stage.console.tone(bath_tune_hz[note]);  // changes the pitch of the sounding speaker
        stage.console.delay_ms(stage.tempo.care.bath_tune_ms[note]);
    }
    // Without this the last note, 600 Hz, would sound on through the pause that follows the tune.
    stage.console.tone_off();
}

// Sets neither mode nor background, so the caller must have chosen both, and cleared the screen,
// before the first step.
void play_steps(const Stage& stage, std::span<const CareStep> steps) {
    Console& console = stage.console;
    const CareTempo& tempo = stage.tempo.care;
    for (const CareStep& step : steps) {
        if (step.clear) console.clear_screen();
        if (step.picture)
            for (const Frame& frame : *step.picture) draw_frame(console, frame);
        // The tone comes after the drawing, so the picture is already on the screen when it
        // sounds.
        if (step.tone_hz) stage.beep(step.tone_hz, tempo.*step.tone_ms);
        if (step.tune) play_bath_tune(stage);
        if (step.pause_ms) console.delay_ms(tempo.*step.pause_ms);
    }
}

// ---- First aid: the syringe rises to the brown bar and is emptied ----

constexpr int brown = 6, red = 4, white = 15;

constexpr std::string_view bar_first = "          ██▓▓▓▓▓▓▓▓▓▓▓▓▓██"_cp;
constexpr std::string_view bar = "          ██▓▓▓▓▓▓▓▓▓▓▓▓▓██ "_cp;
// The syringe parts share column 19 as their centre: the needle is 18 blanks and one block, the
// barrel 16 blanks and five blocks on columns 17 to 21. A new part has to keep to this axis.
constexpr std::string_view needle = "                  █ "_cp;
constexpr std::string_view barrel = "                █████ "_cp;
constexpr std::string_view finger_grip = "             ███████████ "_cp;
constexpr std::string_view plunger_rod = "                 ███ "_cp;
constexpr std::string_view thumb_rest = "              █████████ "_cp;

struct RowRun {
    int colour;
    std::string_view row;  // no_row: the rows stay empty
    // Must not be negative, since stack_rows converts it to an unsigned size.
    int count;
};

// Stacks runs of equal rows from the top of the screen.
Picture stack_rows(std::initializer_list<RowRun> runs) {
    Picture picture;
    // Screen rows count from 1.
    int top = 1;
    for (const RowRun& run : runs) {
        picture.push_back(Frame{1, top, run.colour, std::vector<std::string_view>(std::size_t(run.count), run.row)});
        // An empty run moves the next one down too. In syringe_low the bar takes row 1, the empty
        // run row 2, the needle rows 3 to 6, and the red barrel starts on row 7.
        top += run.count;
    }
    return picture;
}

const Picture syringe_low = stack_rows({{brown, bar_first, 1}, {white, no_row, 1}, {white, needle, 4},
                                        {red, barrel, 6}, {white, barrel, 1}, {white, finger_grip, 1},
                                        {white, plunger_rod, 6}, {white, thumb_rest, 1}});
// The needle is one row shorter than in syringe_low and the empty row is gone, so it touches the
// bar and the finger grip moves up from row 14 to row 12.
const Picture syringe_full = stack_rows({{brown, bar, 1}, {white, needle, 3}, {red, barrel, 6}, {white, barrel, 1},
                                         {white, finger_grip, 1}, {white, plunger_rod, 6}, {white, thumb_rest, 1}});
// Red and white barrel rows still add up to seven (4 + 3 here, 6 + 1 before), which keeps the
// finger grip on row 12. Only the rod shortens, from six rows to three, bringing the thumb rest up
// from row 19 to row 16.
const Picture syringe_half = stack_rows({{brown, bar, 1}, {white, needle, 3}, {red, barrel, 4}, {white, barrel, 3},
                                         {white, finger_grip, 1}, {white, plunger_rod, 3}, {white, thumb_rest, 1}});
// No red is left, and the single rod row puts the thumb rest on row 14.
const Picture syringe_empty = stack_rows({{brown, bar, 1}, {white, needle, 3}, {white, barrel, 7},
                                          {white, finger_grip, 1}, {white, plunger_rod, 1}, {white, thumb_rest, 1}});

// The first step need not clear, as first_aid_animation has just done so. The last one only clears
// and has no pause, so the animation returns at once with an empty screen.
const CareStep first_aid_steps[] = {
    {false, &syringe_low, 0, nullptr, &CareTempo::first_aid_frame_ms},                                  // below the bar
    {true, &syringe_full, 180, &CareTempo::first_aid_prick_tone_ms, &CareTempo::first_aid_frame_ms},  // the prick
    {true, &syringe_half, 0, nullptr, &CareTempo::first_aid_frame_ms},                                  // pushing in
    {true, &syringe_empty, 0, nullptr, &CareTempo::first_aid_frame_ms},                                 // emptied
    {true, nullptr, 0, nullptr, nullptr},                                                              // gone
};

// ---- Training: the open-mouthed head, then the roll pressing it down and the cry ----

const Picture head_open = {Frame{1, 6, brown, {
    "         █████████████████"_cp,
    "       ████████████████████████"_cp,
    "      ███████████████████████████████"_cp,
    "      █████████▓▓▓▓▓▓▓▓▓█████████████████████"_cp,
    "      ███████████   ██ ████████████████████████"_cp,
    "      ██████████████████████████████████████████████"_cp,
    "      ████████████████████████████████████████████████"_cp,
    "      ██████████████████████████████████████████████████"_cp,
    "      ████████████████████████████████████▼▼▼▼▼▼▼▼█▼▼▼█"_cp,
    "      ███████████████████████████▼▼▼▼▼▼▼▼▼        ▼   ▼"_cp,
    "      ██████████████████████████▲▼▲▼▲▲▲▲▲▲▲▲███████████"_cp,
    "      ████████████████████████████████████████████████"_cp,
    "      ████████████████████████████████████"_cp,
    "       ██████████████████████████"_cp,
    "        ██████████████████"_cp,
    "        ██████████████████"_cp,
}}};

// The roll fills rows 5 to 9 and the head follows directly from row 10. The cry starts at column
// 63, so this picture needs the 80-column mode.
const Picture head_pressed = {
    Frame{1, 5, 8, {
        "         ▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲▲ "_cp,
        "        ◄████████████████████                                     █████████████"_cp,
        "        ◄██████████████████████████████████████████████████████████████████████"_cp,
        "        ◄████████████████████                                     █████████████"_cp,
        "         ▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼▼"_cp,
    }},
    Frame{1, 10, brown, {
        "       ██████████████████████"_cp,
        "      ███████████████████████████████"_cp,
        "     ██████████▓▓▓▓▓▓▓▓▓█████████████████████"_cp,
        "     ████████████   ██ ████████████████████████"_cp,
        "    ████████████████████████████████████████████████"_cp,
        "   ███████████████████████████████████████████████████"_cp,
        "   ███████████████████████████████████████████████████████"_cp,
        "    ███████████████████████████████████████████████████████"_cp,
        "     █████████████████████████████▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄"_cp,
        "     ██████████████████████████████████████████████████"_cp,
        "      ████████████████████████████████████"_cp,
        "       ██████████████████████████"_cp,
        "        ██████████████████"_cp,
    }},
    Frame{63, 18, red, {"Outshh!!"_cp}},
};

// The second step has to clear: on row 13, for one, the open head reaches further right than the
// pressed one and would show beside it.
const CareStep training_steps[] = {
    {false, &head_open, 0, nullptr, &CareTempo::training_head_ms},
    {true, &head_pressed, 150, &CareTempo::training_cry_tone_ms, &CareTempo::training_pressed_ms},
};

// ---- The bath: the back above the rim, the tail and head tops, then under water ----

constexpr std::string_view tub_rim = "                ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp;
constexpr std::string_view tub_side = "                 ████████████████████████████████████████████"_cp;

// The rim is on row 11, the sides on rows 12 to 16 and the feet on row 17. The frame is given a
// view of the feet, not a copy, so the text must outlive it.
Frame tub(std::string_view feet) {
    return Frame{1, 11, white, {tub_rim, tub_side, tub_side, tub_side, tub_side, tub_side, feet}};
}

const Picture bath_back = {
    Frame{1, 9, brown, {
        "                            ████████████ "_cp,
        "                           ███████████████ "_cp,
    }},
    tub("                  ██           ██            ██           ██"_cp),
};
// Three rows instead of two, so it starts on row 8 rather than 9; both pictures of the pet end on
// row 10, just above the rim.
const Picture bath_tail = {
    Frame{1, 8, brown, {
        "                             █ "_cp,
        "                            ██ "_cp,
        "                           ██      ██████████ "_cp,
    }},
    tub("                  ██           ██            ██           ██  "_cp),
};
const Picture bath_under = {
    tub("                  ██           ██            ██           ██ "_cp),
};

// Each pass gives two splash tones and then the tune. The last step has tone_hz 0, so its null
// tone_ms is never read, and its pause starts after the tune has ended.
const CareStep bath_steps[] = {
    {false, &bath_back, 180, &CareTempo::bath_splash_tone_ms, &CareTempo::bath_back_ms},
    {true, &bath_tail, 180, &CareTempo::bath_splash_tone_ms, &CareTempo::bath_tail_ms},
    {true, &bath_under, 0, nullptr, &CareTempo::bath_after_tune_ms, true},
};

}  // namespace

void first_aid_animation(const Stage& stage) {
    // Chosen before the clear, which paints the screen in it; the clears inside the steps then
    // keep the same background.
    stage.console.text_background(1);
    stage.console.clear_screen();
    play_steps(stage, first_aid_steps);
}

void training_animation(const Stage& stage) {
    Console& console = stage.console;
    console.text_mode(3);
    // The count goes up before the steps are played, so the test sees 0, 1, 2 and then 3: three
    // lessons. The last pressed head is left on the screen.
    for (std::int16_t lessons = 0; lessons != 3;) {
        console.text_background(0);
        console.clear_screen();
        console.text_color(6);
        ++lessons;
        play_steps(stage, training_steps);
    }
}

void bath_animation(const Stage& stage) {
    Console& console = stage.console;
    // Five dips, and the tub of the last one stays on the screen on return.
    for (std::int16_t dips = 0; dips != 5;) {
        ++dips;
        console.text_mode(3);  // selected again every time, as the pet dips again
        console.text_background(1);
        console.clear_screen();
        play_steps(stage, bath_steps);
    }
}
