// How faithfully the terminal keeps the game's tempo: every animation and scene played through the real
// TerminalConsole into a pseudo-terminal, its wall time against the sum of its pauses and tones, in both
// profiles. The sum is what the headless console's clock advances for the same call; each scene is also
// run headless and the two sums must agree. Goal: at most 1.01 for each.
//
// Usage: timing_fidelity [standard|slow|both] [name-substring]. The clock the game reads for its random
// draws runs in step with the pauses, as the headless one does, so both consoles draw the same numbers.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "actions/care_animations.h"
#include "actions/dream_and_death.h"
#include "actions/food_animations.h"
#include "actions/refusal_and_joy.h"
#include "actions/rock_paper_scissors.h"
#include "bench/pty_terminal.h"
#include "console/headless_console.h"
#include "console/terminal/terminal_console.h"
#include "core/care_actions.h"
#include "core/game.h"
#include "core/menu.h"
#include "scenes/idle_walks.h"
#include "scenes/scenery.h"
#include "scenes/idle_special_scenes.h"

namespace {

// The terminal console with its pauses added up, its drawing and key waits timed, and a clock that
// follows the pauses from noon.
class MeasuredTerminal : public TerminalConsole {
public:
    using TerminalConsole::TerminalConsole;

    std::int64_t paused_ms = 0;
    std::int64_t clock_from_ms = 0;  // the pauses before the scene: its clock starts at noon
    double present_s = 0;
    double key_wait_s = 0;
    long presents = 0;

    void drop_keys() { discard_keys(); }

protected:
    void wait(int ms) override {
        paused_ms += ms;
        TerminalConsole::wait(ms);
    }
    void present() override {
        auto start = std::chrono::steady_clock::now();
        TerminalConsole::present();
        present_s += seconds_since(start);
        ++presents;
    }
    std::uint8_t take_key() override {
        auto start = std::chrono::steady_clock::now();
        std::uint8_t key = TerminalConsole::take_key();
        key_wait_s += seconds_since(start);
        return key;
    }
    ClockReading clock() override {
        std::int64_t t = 12LL * 3600000 + paused_ms - clock_from_ms;
        return {static_cast<int>(t / 3600000 % 24), static_cast<int>(t / 60000 % 60), static_cast<int>(t / 1000 % 60),
                static_cast<int>(t / 10 % 100)};
    }
};

struct Scene {
    std::string name;
    std::function<void(Game&)> play;
    std::string keys;  // typed before the scene starts
};

// Rock, paper, scissors: a throw and a key to dismiss the hands, turn after turn, enough for any run of
// draws; the end screen takes the next key.
std::string rps_keys() {
    std::string keys;
    for (int turn = 0; turn < 60; ++turn) keys += std::string(1, static_cast<char>('1' + turn % 3)) + " ";
    return keys;
}

std::vector<Scene> scenes() {
    std::vector<Scene> all;
    for (auto [form, age] : {std::pair{"small", 0}, std::pair{"middle", 2}, std::pair{"large", 4}}) {
        auto a = static_cast<std::int16_t>(age);
        all.push_back({std::string("refuse, ") + form, [a](Game& g) { refuse(g.stage, a); }, ""});
        all.push_back({std::string("rejoice, ") + form, [a](Game& g) { rejoice(g.stage, a); }, ""});
    }
    using StageCall = void (*)(const Stage&);
    for (auto [name, call] : {std::pair<const char*, StageCall>{"food: water", food_water},
                              {"food: juice", food_juice},
                              {"food: grill meat", food_grill_meat},
                              {"food: fish", food_fish},
                              {"food: hamburger", food_hamburger},
                              {"food: ice cream", food_ice_cream},
                              {"first aid", first_aid_animation},
                              {"training", training_animation},
                              {"bath", bath_animation},
                              {"dream", dream},
                              {"hatching", hatching}})
        all.push_back({name, [call](Game& g) { call(g.stage); }, ""});
    all.push_back({"rock-paper-scissors", [](Game& g) { rock_paper_scissors(g.stage, 4); }, rps_keys()});
    all.push_back({"airing (air_room)", [](Game& g) { air_room(g); }, ""});
    using WalkCall = void (*)(const Stage&, SceneState&);
    for (auto [name, call] : {std::pair<const char*, WalkCall>{"walk: baby 1", idle_baby_1},
                              {"walk: baby 2", idle_baby_2},
                              {"walk: child 1", idle_child_1},
                              {"walk: child 2", idle_child_2},
                              {"walk: child 3", idle_child_3},
                              {"walk: youth 1", idle_youth_1},
                              {"walk: youth 2", idle_youth_2},
                              {"walk: youth 3", idle_youth_3},
                              {"walk: adult 1", idle_adult_1},
                              {"walk: adult 2", idle_adult_2},
                              {"special: baby", idle_baby_special},
                              {"special: child", idle_child_special},
                              {"special: youth", idle_youth_special},
                              {"special: adult", idle_adult_special}})
        all.push_back({name, [call](Game& g) { call(g.stage, g.scenes); }, ""});
    all.push_back({"sleep watch (to the dream)", [](Game& g) {
                       g.pet.lights_off = true;
                       sleep_watch(g);
                   },
                   ""});
    return all;
}

// The state the main loop leaves before an idle scene or an action.
void prepare(Console& console) {
    console.text_mode(3);
    console.text_background(1);
    console.clear_screen();
}

std::int64_t headless_ms(const Scene& scene, const TempoProfile& tempo) {
    HeadlessConsole console;
    prepare(console);
    Game game(console, tempo);
    console.press(scene.keys);
    std::int64_t before = console.now_ms();
    scene.play(game);
    return console.now_ms() - before;
}

}  // namespace

int main(int argc, char** argv) {
    std::string which = argc > 1 ? argv[1] : "both";
    std::string filter = argc > 2 ? argv[2] : "";
    std::vector<const TempoProfile*> tempos;
    if (which != "slow") tempos.push_back(&profiles::standard);
    if (which != "standard") tempos.push_back(&profiles::slow);

    PtyTerminal terminal;
    MeasuredTerminal console({terminal.slave(), terminal.slave(), false});
    int failures = 0;
    for (const TempoProfile* tempo : tempos) {
        double worst = 0;
        std::string worst_name;
        std::printf("%-8s %-28s %10s %10s %8s %9s %8s\n", "profile", "scene", "pauses ms", "wall ms", "ratio",
                    "draw ms", "draws");
        for (const Scene& scene : scenes()) {
            if (!filter.empty() && scene.name.find(filter) == std::string::npos) continue;
            prepare(console);
            console.delay_ms(0);
            Game game(console, *tempo);
            if (!scene.keys.empty()) {
                terminal.type(scene.keys);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            std::int64_t paused_before = console.paused_ms;
            console.clock_from_ms = console.paused_ms;
            double present_before = console.present_s;
            long presents_before = console.presents;
            auto start = std::chrono::steady_clock::now();
            scene.play(game);
            double wall = seconds_since(start);
            std::int64_t paused = console.paused_ms - paused_before;
            console.drop_keys();
            std::int64_t expected = headless_ms(scene, *tempo);
            double ratio = wall * 1000.0 / static_cast<double>(paused);
            std::printf("%-8s %-28s %10lld %10.1f %8.4f %9.1f %8ld%s\n", std::string(tempo->name).c_str(),
                        scene.name.c_str(), static_cast<long long>(paused), wall * 1000.0, ratio,
                        (console.present_s - present_before) * 1000.0, console.presents - presents_before,
                        paused == expected ? "" : "  (headless sum differs!)");
            std::fflush(stdout);
            if (paused != expected) ++failures;
            if (ratio > worst) {
                worst = ratio;
                worst_name = scene.name;
            }
        }
        std::printf("%s: worst ratio %.4f (%s); goal at most 1.01\n\n", std::string(tempo->name).c_str(), worst,
                    worst_name.c_str());
    }
    std::printf("key waits %.1f ms in all\n", console.key_wait_s * 1000.0);
    return failures == 0 ? 0 : 1;
}
