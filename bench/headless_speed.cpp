// How fast the headless console plays: whole games from a new pet, with keys typed at random virtual
// times, one after another for a while of wall time. The figure is hours of virtual play per second of
// wall time. Goal: over 10,000.
//
// Usage: headless_speed [wall seconds, default 20] [standard|slow] [idle]. Each game starts in a scratch
// directory whose Live.dat says "Ded", and ends by the pet's death, a save, its coming of age or
// OutOfInput when its script runs dry. With `idle` no key is ever typed: the new pet hatches, walks the
// idle screen until it dies of neglect, and the death screen waits for an Enter that never comes; that
// shows what a virtual hour of the animations alone costs, without the free time of waiting for keys.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "console/headless_console.h"
#include "core/main_loop.h"

namespace {

// Keys as a player hammering the keyboard would type them: mostly digits, some Enters (the death screen
// wants two), some letters and blanks; a random gap before each, up to two virtual minutes.
void script_keys(HeadlessConsole& console, std::mt19937& random, int count) {
    constexpr std::string_view others = "\r\r\rxk q";
    std::uniform_int_distribution<int> gap_ms(0, 120000);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> other(0, static_cast<int>(others.size()) - 1);
    std::int64_t at = 0;
    for (int i = 0; i < count; ++i) {
        at += gap_ms(random);
        char key = kind(random) < 7 ? static_cast<char>('0' + digit(random))
                                    : others[static_cast<std::size_t>(other(random))];
        console.press_at(at, std::string_view(&key, 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    double budget_s = argc > 1 ? std::atof(argv[1]) : 20.0;
    const TempoProfile& tempo = argc > 2 && std::string_view(argv[2]) == "slow" ? profiles::slow : profiles::standard;
    const bool idle = argc > 3 && std::string_view(argv[3]) == "idle";

    namespace fs = std::filesystem;
    fs::path old = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "dinopet-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    fs::current_path(pattern);

    std::mt19937 random(20261222);
    long games = 0;
    long deaths_or_exits = 0;
    long out_of_input = 0;
    std::int64_t virtual_ms = 0;
    std::int64_t paused_ms = 0;
    double wall = 0;  // of the games alone, not of writing their scripts
    while (wall < budget_s) {
        std::ofstream("Live.dat", std::ios::binary) << "Ded\r\n";
        HeadlessConsole console;
        if (idle) {
            console.set_idle_limit_ms(24LL * 60 * 60 * 1000);
        } else {
            console.set_idle_limit_ms(60LL * 60 * 1000);  // an hour without keys ends the game's script
            script_keys(console, random, 2000);
        }
        auto start = std::chrono::steady_clock::now();
        try {
            run_game(console, tempo);
            ++deaths_or_exits;
        } catch (const OutOfInput&) {
            ++out_of_input;
        }
        virtual_ms += console.now_ms();
        paused_ms += console.paused_ms();
        ++games;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    fs::current_path(old);
    fs::remove_all(pattern);
    double hours = static_cast<double>(virtual_ms) / 3.6e6;
    std::printf("%s profile%s: %ld games (%ld ended by death, save or coming of age, %ld by OutOfInput), "
                "%.1f virtual hours in %.2f s of wall time = %.0f virtual hours per second (goal over 10000)\n",
                std::string(tempo.name).c_str(), idle ? ", no keys" : ", random keys", games, deaths_or_exits, out_of_input, hours, wall, hours / wall);
    std::printf("of the virtual time, %.1f %% passed in pauses and tones, the rest waiting for keys\n",
                100.0 * static_cast<double>(paused_ms) / static_cast<double>(virtual_ms));
}
