// The special walks: under a cloudy sky and on yellow ground the pet walks to the middle of the screen and
// relieves itself, and a brown pile grows on the ground row, which no wipe touches. Each droppings scene is
// a table of steps {wipe first?, what is drawn, pause} walked by one loop.
#include "scenes/idle_special_scenes.h"

#include <span>
#include <vector>

#include "console/cp437.h"
#include "scenes/walk_frames.h"
#include "scenes/walk_pattern.h"

namespace {

using std::string_view;
template <std::size_t N>
using Sprite = std::array<string_view, N>;

// ---- The baby (column 35, rows 15-19) ---------------------------------------------------------------

constexpr Sprite<5> baby_waddle_a{
    "▓█▀▀▀▀▀▀█▓"_cp,
    " ▓█ ░█░█ █▓"_cp,
    "  ▓█      █▓"_cp,
    "   ▀█  ◄▀► █▀"_cp,
    "    ▒▒▒▒▒▒▒▒"_cp,
};
constexpr Sprite<5> baby_waddle_b{
    " ▓█▀▀▀▀▀▀█▓"_cp,
    " ▓█ ░█░█ █▓"_cp,
    " ▓█      █▓"_cp,
    "▀▀█  ◄▀► █▀▀"_cp,
    "  ▒▒▒▒▒▒▒▒"_cp,
};

constexpr Sprite<5> baby_front{
    " ▓█▀▀▀▀▀▀█▓"_cp,
    " ▓█ ░█░█ █▓"_cp,
    " ▓█      █▓"_cp,
    " ▀█  ◄▀► █▀"_cp,
    "  ▒▒▒▒▒▒▒▒"_cp,
};
constexpr Sprite<5> baby_side{
    " ▓█▀▀▀▀▀█"_cp,
    " ▓█   ▓██"_cp,
    " ▓█     █"_cp,
    " ▀█   ◄▀█"_cp,
    "  ▒▒▒▒▒▒▒▒"_cp,
};
constexpr Sprite<5> baby_back{
    " ▓████████▓"_cp,
    " ▓████████▓"_cp,
    " ▓████████▓"_cp,
    " ▀█  ◄►  █▀"_cp,
    "  ▒▒▒▒▒▒▒▒"_cp,
};
constexpr Sprite<5> baby_back_straining{
    " ▓████████▓"_cp,
    " ▓████████▓"_cp,
    " ▓████████▓"_cp,
    " ▀█ ◄▓▓► █▀"_cp,
    "  ▒▒▒▓▓▒▒▒"_cp,
};
constexpr Sprite<5> baby_back_dropped{
    " ▓████████▓"_cp,
    " ▓████████▓"_cp,
    " ▓████████▓"_cp,
    " ▀█  ◄►  █▀"_cp,
    "  ▒▒▒▓▓▒▒▒"_cp,
};
constexpr Sprite<5> baby_arms_out{
    " ▓█▀▀▀▀▀▀█▓ "_cp,
    " ▓█ ░█░█ █▓ "_cp,
    " ▓█      █▓ "_cp,
    "▀▀█  ◄▬► █▀▀"_cp,
    "  ▒▒▒▒▒▒▒▒  "_cp,
};
constexpr Sprite<5> baby_arms_in{
    " ▓█▀▀▀▀▀▀█▓ "_cp,
    " ▓█ ░█░█ █▓ "_cp,
    " ▓█      █▓ "_cp,
    " ▀█  ◄▬► █▀ "_cp,
    "  ▒▒▒▒▒▒▒▒  "_cp,
};

// ---- The child (column 36, rows 13-19); its walking frames have a downturned mouth --------------------

constexpr string_view straining_mouth = "▀▀█  ◄▼▼►  █▀▀"_cp;
constexpr Sprite<7> child_strain_a = with_row(walk_frames::child_walk_a, 3, straining_mouth);
constexpr Sprite<7> child_strain_b = with_row(walk_frames::child_walk_b, 3, straining_mouth);

// Trailing blanks matter here: the child's scene wipes only once, and each frame erases the last.
constexpr Sprite<7> child_front{
    " ░█▀▀▀▀▀▀▀▀█░"_cp,
    " ░█  ░█░█  █░"_cp,
    " ░█        █░"_cp,
    "▀▀█  ◄▼▼►  █▀▀"_cp,
    "  █        █"_cp,
    "  ██████████"_cp,
    " ▒▒▒▒▒   ▒▒▒▒▒"_cp,
};
constexpr Sprite<7> child_side{
    "  █▀▀▀▀▀▀█    "_cp,
    "  █    ▓██    "_cp,
    "  █      █    "_cp,
    " ▀█    ◄▼█    "_cp,
    "  █      █    "_cp,
    "  ████████    "_cp,
    "   ▒▒▒▒▒▒     "_cp,
};
constexpr Sprite<7> child_back_first{
    " ░██████████░ "_cp,
    " ░██████████░ "_cp,
    " ░██████████░ "_cp,
    "▀▀██████████▀▀"_cp,
    "  ██████████ "_cp,
    "  █   ◄►   █ "_cp,
    " ▒▒▒▒    ▒▒▒▒"_cp,
};
constexpr Sprite<5> child_back_top{
    " ░██████████░"_cp,
    " ░██████████░"_cp,
    " ░██████████░"_cp,
    "▀▀██████████▀▀"_cp,
    "  ██████████ "_cp,
};
constexpr Sprite<7> child_back_straining = stacked(child_back_top, Sprite<2>{
    "  █  ◄▓▓►  █ "_cp,
    " ▒▒▒▒ ▓▓ ▒▒▒▒"_cp,
});
constexpr Sprite<7> child_back_dropped = stacked(child_back_top, Sprite<2>{
    "  █   ◄►   █ "_cp,
    " ▒▒▒▒▓▓▓▓▒▒▒▒"_cp,
});
constexpr Sprite<7> child_back_straining_again = stacked(child_back_top, Sprite<2>{
    "  █  ◄▓▓►  █ "_cp,
    " ▒▒▒▒▓▓▓▓▒▒▒▒"_cp,
});
constexpr Sprite<7> child_side_wide{
    "  █▀▀▀▀▀▀█     "_cp,
    "  █    ▓██     "_cp,
    "  █      █     "_cp,
    " ▀█    ◄▼█     "_cp,
    "  █      █     "_cp,
    "  ████████     "_cp,
    "   ▒▒▒▒▒▒      "_cp,
};
constexpr Sprite<7> child_front_wide{
    " ░█▀▀▀▀▀▀▀▀█░  "_cp,
    " ░█  ░█░█  █░  "_cp,
    " ░█        █░  "_cp,
    "▀▀█  ◄▼▼►  █▀▀ "_cp,
    "  █        █   "_cp,
    "  ██████████   "_cp,
    " ▒▒▒▒▒▓▓▓▒▒▒▒▒ "_cp,
};

// ---- The youth, facing the viewer (column 32) --------------------------------------------------------

constexpr Sprite<8> youth_standing{  // rows 12-19
    "     ▄▀▀▀▄   "_cp,
    "    ▀▄   ▄▀  "_cp,
    "   █  ▀▀▀  █ "_cp,
    "  ▀ █     █ ▀"_cp,
    "   █  ▄▄▄  █ "_cp,
    "  █  █   █  █"_cp,
    "  █ █     █ █"_cp,
    " ▒▒▒▒    ▒▒▒▒"_cp,
};
constexpr Sprite<5> youth_crouch_top{  // rows 13-17
    "     ▄▀▀▀▄     "_cp,
    "    ▀▄   ▄▀    "_cp,
    "   █  ▀▀▀  █   "_cp,
    "  ▀ █     █ ▀  "_cp,
    "   █  ▄▄▄  █   "_cp,
};
constexpr Sprite<7> youth_crouching = stacked(youth_crouch_top, Sprite<2>{
    "  █  █   █  █  "_cp,
    " ▒▒▒▒    ▒▒▒▒  "_cp,
});
constexpr Sprite<7> youth_crouching_dropping = stacked(youth_crouch_top, Sprite<2>{
    "  █  █ ▓ █  █  "_cp,
    " ▒▒▒▒  ▓ ▒▒▒▒  "_cp,
});
constexpr Sprite<7> youth_crouching_dropped = stacked(youth_crouch_top, Sprite<2>{
    "  █  █   █  █  "_cp,
    " ▒▒▒▒  ▓ ▒▒▒▒  "_cp,
});

// ---- The adult, facing the viewer (column 30) --------------------------------------------------------

constexpr Sprite<11> adult_standing{  // rows 9-19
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
};
constexpr Sprite<7> adult_squat_top{  // rows 10-16
    "      ▄▀▀▀▄   "_cp,
    "      █   █   "_cp,
    "     ▀▄   ▄▀  "_cp,
    "   ██  ▀▀▀  ██ "_cp,
    "  █ █       █ █"_cp,
    "  ▀ █       █ ▀"_cp,
    "   █  ▄▄▄▄▄  █ "_cp,
};
constexpr Sprite<10> adult_squatting_dropping = stacked(adult_squat_top, Sprite<3>{
    "  █  █  ▓  █  █"_cp,
    "  █ █   ▓   █ █"_cp,
    " ▒▒▒▒   ▓   ▒▒▒▒"_cp,
});
constexpr Sprite<10> adult_squatting_falling = stacked(adult_squat_top, Sprite<3>{
    "  █  █     █  █"_cp,
    "  █ █   ▓   █ █"_cp,
    " ▒▒▒▒   ▓   ▒▒▒▒"_cp,
});
constexpr Sprite<10> adult_squatting_done = stacked(adult_squat_top, Sprite<3>{
    "  █  █     █  █"_cp,
    "  █ █       █ █"_cp,
    " ▒▒▒▒   ▓▓  ▒▒▒▒"_cp,
});

// ---- The droppings scenes ---------------------------------------------------------------------------

struct DroppingsStep {
    bool wipe;
    std::vector<Frame> draws;  // in order: words, the pet, a pile row
    std::size_t pause;         // which of the scene's pauses follows
};

// A row of the pile, in the brown the pet was drawn in.
Frame pile(int column, int row, int cells) {
    static constexpr string_view shades = "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp;
    return text_at(column, row, shades.substr(0, static_cast<std::size_t>(cells)));
}

Frame baby(Art art) { return art_at(art, 35, 15); }

const std::vector<DroppingsStep> baby_steps = [] {
    std::vector<DroppingsStep> steps{
        {false, {baby(baby_front)}, 0},  // over the last walking frame
        {true, {baby(baby_side)}, 1},
        {true, {baby(baby_back)}, 2},
        {true, {baby(baby_back_straining)}, 3},
        {true, {baby(baby_back_dropped), pile(39, 20, 4)}, 4},
        {true, {baby(baby_back_straining), pile(38, 20, 7)}, 5},
        {true, {baby(baby_back_dropped), pile(37, 19, 9)}, 6},  // over the feet, gone at the next wipe
        {true, {baby(baby_side), pile(36, 20, 9)}, 7},
        {true, {baby(baby_arms_out), pile(35, 20, 9)}, 8},
        {true, {baby(baby_arms_in), pile(35, 20, 9)}, 9},
    };
    // Nine more waves of the arms. The two frames are equally wide, so arms out needs no wipe now.
    for (int i = 0; i < 9; ++i) {
        steps.push_back({false, {baby(baby_arms_out), pile(35, 20, 9)}, 8});
        steps.push_back({true, {baby(baby_arms_in), pile(35, 20, 9)}, 9});
    }
    return steps;
}();

Frame child(Art art) { return art_at(art, 36, 13); }

const std::vector<DroppingsStep> child_steps{
    {true, {child(child_front)}, 0},
    {false, {child(child_side)}, 1},
    {false, {child(child_back_first)}, 2},
    {false, {child(child_back_straining)}, 3},
    {false, {child(child_back_dropped), pile(39, 20, 5)}, 4},
    {false, {child(child_back_straining_again), pile(38, 20, 11)}, 5},
    {false, {child(child_back_dropped), pile(37, 20, 13)}, 6},
    {false, {child(child_side_wide)}, 7},
    {false, {child(child_front_wide), pile(36, 20, 14)}, 8},
};

constexpr int red = 4;
Frame youth_standing_frame() { return art_at(youth_standing, 32, 12); }
Frame youth(Art crouch) { return art_at(crouch, 32, 13); }

// The sigh's tail "hhh.." lies beyond the standing youth's head row and stays after the scene.
const std::vector<DroppingsStep> youth_steps{
    {true, {youth_standing_frame()}, 0},
    {true, {text_at(32, 12, "     Hign"_cp, red), youth(youth_crouching)}, 1},
    {true, {youth(youth_crouching_dropping)}, 2},
    {false, {youth(youth_crouching_dropped), pile(38, 20, 3)}, 3},
    {false, {youth(youth_crouching_dropped), pile(37, 20, 6)}, 4},
    {false, {text_at(36, 12, "     AAAAhhh.."_cp), youth(youth_crouching), pile(36, 20, 8)}, 5},
    {false, {youth_standing_frame(), pile(35, 20, 8)}, 6},
};

Frame adult_standing_frame() { return art_at(adult_standing, 30, 9); }
Frame adult(Art squat) { return art_at(squat, 30, 10); }

const std::vector<DroppingsStep> adult_steps{
    {true, {adult_standing_frame()}, 0},
    {true, {adult(adult_squatting_dropping)}, 1},
    {true, {adult(adult_squatting_falling), pile(36, 20, 5)}, 2},
    {true, {adult(adult_squatting_dropping), pile(35, 20, 8)}, 3},
    {true, {adult(adult_squatting_done), pile(34, 20, 10)}, 4},
    {true, {adult_standing_frame(), pile(33, 20, 15)}, 5},
};

// Keys are not looked at: once the pet has stopped, the scene plays to its end.
void play(const Stage& stage, Wipe wipe, const std::vector<DroppingsStep>& steps, std::span<const int> pauses) {
    for (const DroppingsStep& step : steps) {
        if (step.wipe) wipe_pet_area(stage, wipe);
        for (const Frame& f : step.draws) draw_frame(stage.console, f);
        stage.console.delay_ms(pauses[step.pause]);
    }
}

void baby_droppings_scene(const Stage& stage) {
    play(stage, Wipe::baby_area, baby_steps, stage.tempo.scenes.baby_droppings_ms);
}
void child_droppings_scene(const Stage& stage) {
    play(stage, Wipe::tall_area, child_steps, stage.tempo.scenes.child_droppings_ms);
}
void youth_droppings_scene(const Stage& stage) {
    play(stage, Wipe::tall_area, youth_steps, stage.tempo.scenes.youth_droppings_ms);
}
void adult_droppings_scene(const Stage& stage) {
    play(stage, Wipe::tall_area, adult_steps, stage.tempo.scenes.adult_droppings_ms);
}

using M = Measure;
using walk_frames::adult_walk_a, walk_frames::adult_walk_b, walk_frames::youth_walk_a, walk_frames::youth_walk_b;
constexpr auto cloudy = Landscape::cloudy;

// The youth selects no colour after its frame B, so it stays brown.
//                                frame A         top frame B         top S1 pauses                       end rule
constexpr Walk baby_special_walk {baby_waddle_a,  15, baby_waddle_b,  15, 1, &SceneTempo::baby_special,  M::column, 36,
                                  Wipe::baby_area, cloudy, 2, baby_droppings_scene};
constexpr Walk child_special_walk{child_strain_a, 13, child_strain_b, 13, 3, &SceneTempo::child_special, M::steps,  12,
                                  Wipe::tall_area, cloudy, 2, child_droppings_scene};
constexpr Walk youth_special_walk{youth_walk_a,   11, youth_walk_b,   11, 5, &SceneTempo::youth_special, M::steps,   8,
                                  Wipe::tall_area, cloudy, -1, youth_droppings_scene};
constexpr Walk adult_special_walk{adult_walk_a,    8, adult_walk_b,    8, 5, &SceneTempo::adult_special, M::steps,   8,
                                  Wipe::tall_area, cloudy, 2, adult_droppings_scene};

}  // namespace

void idle_baby_special(const Stage& stage, SceneState& scenes) { walk(stage, scenes, baby_special_walk); }
void idle_child_special(const Stage& stage, SceneState& scenes) { walk(stage, scenes, child_special_walk); }
void idle_youth_special(const Stage& stage, SceneState& scenes) { walk(stage, scenes, youth_special_walk); }
void idle_adult_special(const Stage& stage, SceneState& scenes) { walk(stage, scenes, adult_special_walk); }
