// The pet's two answers, shaking its head (`refuse`) and jumping for joy (`rejoice`), in three body forms
// each. The six variants are tables of three frames with their tones and start-of-repetition habits, played
// five times over by one loop; the pauses and tone lengths come from the tempo profile.
#include "actions/refusal_and_joy.h"

#include <array>

#include "console/cp437.h"
#include "console/frame.h"

namespace {

enum Form { small_form, middle_form, large_form };

// The forms group ages their own way, not by the idle scenes' age bands.
Form form_of(std::int16_t age) { return age < 2 ? small_form : age < 4 ? middle_form : large_form; }

// What a repetition does before frame A. The small forms clear once before the first repetition only, so
// frame A is drawn over the frame C before it; that is why their frame A is at least as wide on every row.
enum class Start {
    carry_on,    // draw over the last frame
    clear,       // clear in the background chosen once before the first repetition
    new_screen,  // select the 80-column mode, the background and clear, every time
};

constexpr int landing_tone = 0;  // frame C sounds the tempo profile's landing pitch

struct Reaction {
    int background;
    Start start;
    int tone_b_hz;
    int tone_c_hz;
    std::array<Frame, 3> frames;  // A, B, C
};

constexpr int repetitions = 5;
constexpr int brown = 6;

// The middle and large forms stand alike in both answers: frame A of the refusal and of the joy.
const Frame middle_standing{32, 12, brown, {
    "     ▄▀▀▀▄   "_cp,
    "    ▀▄   ▄▀  "_cp,
    "   █  ▀▀▀  █ "_cp,
    "  ▀ █     █ ▀"_cp,
    "   █  ▄▄▄  █ "_cp,
    "  █  █   █  █"_cp,
    "  █ █     █ █"_cp,
    " ▒▒▒▒    ▒▒▒▒"_cp,
}};
const Frame large_standing{30, 9, brown, {
    "      ▄▀▀▀▄   "_cp,
    "      █   █   "_cp,
    "     ▀▄   ▄▀  "_cp,
    "   ██  ▀▀▀  ██ "_cp,
    "  █ █       █ █"_cp,
    "  ▀ █       █ ▀"_cp,
    "   █   ▄▄▄   █ "_cp,
    "  █   █   █   █"_cp,
    "  █  █     █  █"_cp,
    "  █ █       █ █"_cp,
    " ▒▒▒▒       ▒▒▒▒"_cp,
}};

// ---- Refusal: frame A faces the player, B and C turn the head to either side --------------------------

const std::array<Reaction, 3> refusals{{
    {0, Start::carry_on, 150, 150, {{
        {35, 15, brown, {
            "▓█▀▀▀▀▀▀█▓"_cp,
            "▓█ ░█░█ █▓"_cp,
            "▓█      █▓"_cp,
            "▀█  ◄▀► █▀"_cp,
            " ▒▒▒▒▒▒▒▒"_cp,
        }},
        {35, 15, brown, {
            "  ▓█▀▀▀▀█"_cp,
            "  ▓█ ░█ █"_cp,
            "  ▓█    █"_cp,
            " ▀█   ◄█▀"_cp,
            "  ▒▒▒▒▒▒"_cp,
        }},
        {35, 15, brown, {
            "█▀▀▀▀█▓"_cp,
            "█ █░ █▓"_cp,
            "█    █▓"_cp,
            "▀█►   █▀"_cp,
            " ▒▒▒▒▒▒"_cp,
        }},
    }}},
    {0, Start::new_screen, 150, 150, {{
        middle_standing,
        {32, 12, brown, {
            "      ▄▀▀▀▄ "_cp,
            "      ▀▄   ▀█ "_cp,
            "   █▀▀   █▀▀  "_cp,
            "  █       █ "_cp,
            "   █  ▄▄▄▀  "_cp,
            "    █   █   "_cp,
            "     █ █    "_cp,
            "     ▒▒▒▒▒  "_cp,
        }},
        {32, 12, brown, {
            "   ▄▀▀▀▄     "_cp,
            " █▀   ▄▀     "_cp,
            "  ▀▀█   ▀▀█  "_cp,
            "   █       █ "_cp,
            "    ▀▄▄▄  █  "_cp,
            "     █   █   "_cp,
            "      █ █    "_cp,
            "    ▒▒▒▒▒    "_cp,
        }},
    }}},
    {0, Start::new_screen, 150, 150, {{
        large_standing,
        {30, 9, brown, {
            "      ▄▀▀▀▄▄ "_cp,
            "      ▀▄    ▀█ "_cp,
            "   █▀▀▀   █▀▀  "_cp,
            "  █        █ "_cp,
            "  █         █ "_cp,
            "  █        █ "_cp,
            "   █   ▄▄▄▀  "_cp,
            "    █    █   "_cp,
            "     █  █    "_cp,
            "     █  █    "_cp,
            "     ▒▒▒▒▒▒  "_cp,
        }},
        {30, 9, brown, {
            "   ▄▀▀▀▀▄     "_cp,
            " █▀    ▄▀     "_cp,
            "  ▀▀█   ▀▀▀█  "_cp,
            "   █        █ "_cp,
            "  █         █ "_cp,
            "   █        █ "_cp,
            "    ▀▄▄▄   █  "_cp,
            "     █    █  "_cp,
            "      █  █ "_cp,
            "      █  █ "_cp,
            "    ▒▒▒▒▒▒ "_cp,
        }},
    }}},
}};

// ---- Joy: frame A stands, B crouches lower, C jumps higher with the arms out --------------------------

const std::array<Reaction, 3> joys{{
    // The rows of blanks wipe the head that frame C raised to row 14.
    {3, Start::carry_on, 300, landing_tone, {{
        {35, 14, brown, {
            "                          "_cp,
            "▓█▀▀▀▀▀▀█▓"_cp,
            "▓█ ░█░█ █▓"_cp,
            "▓█      █▓"_cp,
            "▀█  ◄▬► █▀"_cp,
            " ▒▒▒▒▒▒▒▒"_cp,
        }},
        {35, 14, brown, {
            "                          "_cp,
            "                          "_cp,
            "  ▓█▀▀▀▀▀▀█▒"_cp,
            "  ▓█ ░█░█ █▒"_cp,
            "  ▀█  ◄▬► █▀"_cp,
            "   ▒▒▒▒▒▒▒▒"_cp,
        }},
        {35, 14, brown, {
            "▓█▀▀▀▀▀▀█▓"_cp,
            "▓█ ░█░█ █▓"_cp,
            "▓█      █▓"_cp,
            "▀█  ◄▬► █▀"_cp,
            " ▒▒▒▒▒▒▒▒"_cp,
        }},
    }}},
    {3, Start::clear, 300, 300, {{
        middle_standing,
        {32, 13, brown, {
            "     ▄▀▀▀▄   "_cp,
            "    ▀▄   ▄▀  "_cp,
            "   █  ▀▀▀  █ "_cp,
            "  ▀ █     █ ▀"_cp,
            "   █  ▄▄▄  █ "_cp,
            "  █ █     █ █"_cp,
            " ▒▒▒▒    ▒▒▒▒"_cp,
        }},
        {32, 10, brown, {
            "     ▄▀▀▀▄   "_cp,
            "    ▀▄   ▄▀  "_cp,
            "   █  ▀▀▀  █ "_cp,
            " ▀▀ █     █ ▀▀"_cp,
            "   █ ▄▄▄▄▄ █ "_cp,
            "  █ █     █ █"_cp,
            " █ █       █ █"_cp,
            "▒▒▒▒       ▒▒▒▒"_cp,
        }},
    }}},
    {3, Start::clear, 300, 300, {{
        large_standing,
        {30, 10, brown, {
            "      ▄▀▀▀▄   "_cp,
            "      █   █   "_cp,
            "     ▀▄   ▄▀  "_cp,
            "   ██  ▀▀▀  ██ "_cp,
            "  █ █       █ █"_cp,
            "  ▀ █       █ ▀"_cp,
            "   █   ▄▄▄   █ "_cp,
            "  █   █   █   █"_cp,
            "  █ █       █ █"_cp,
            " ▒▒▒▒       ▒▒▒▒"_cp,
        }},
        {30, 6, brown, {
            "      ▄▀▀▀▄   "_cp,
            "      █   █   "_cp,
            "     ▀▄   ▄▀  "_cp,
            "   ██  ▀▀▀  ██ "_cp,
            "▀▀▀ █       █ ▀▀▀"_cp,
            "    █       █  "_cp,
            "   █  ▄▄▄▄▄  █ "_cp,
            "  █  █     █  █"_cp,
            "  █ █       █  █"_cp,
            " █ █         █ █"_cp,
            "▒▒▒▒         ▒▒▒▒"_cp,
        }},
    }}},
}};

// ---- The one player --------------------------------------------------------------------------------------

void perform(const Stage& stage, const Reaction& reaction, const ReactionSteps& steps) {
    Console& console = stage.console;
    int landing_hz = stage.tempo.reactions.rejoice_small_last_hz;
    struct Beat {
        int tone_hz;  // 0: frame A sounds nothing
        int tone_ms;
        int pause_ms;
    };
    const std::array<Beat, 3> beats{{
        {0, 0, steps.pause_a_ms},
        {reaction.tone_b_hz, steps.tone_b_ms, steps.pause_b_ms},
        {reaction.tone_c_hz == landing_tone ? landing_hz : reaction.tone_c_hz, steps.tone_c_ms, steps.pause_c_ms},
    }};

    if (reaction.start != Start::new_screen) {
        console.text_mode(3);
        console.text_background(reaction.background);
    }
    if (reaction.start == Start::carry_on) console.clear_screen();

    for (int count = 0; count != repetitions;) {
        ++count;
        if (reaction.start == Start::new_screen) {
            console.text_mode(3);
            console.text_background(reaction.background);
        }
        if (reaction.start != Start::carry_on) console.clear_screen();
        for (std::size_t i = 0; i < beats.size(); ++i) {
            if (i > 0) console.clear_screen();
            draw_frame(console, reaction.frames[i]);
            if (beats[i].tone_hz != 0) stage.beep(beats[i].tone_hz, beats[i].tone_ms);
            console.delay_ms(beats[i].pause_ms);
        }
    }
}

}  // namespace

void refuse(const Stage& stage, std::int16_t age) {
    Form form = form_of(age);
    perform(stage, refusals[form], stage.tempo.reactions.refuse[form]);
}

void rejoice(const Stage& stage, std::int16_t age) {
    Form form = form_of(age);
    perform(stage, joys[form], stage.tempo.reactions.rejoice[form]);
}
