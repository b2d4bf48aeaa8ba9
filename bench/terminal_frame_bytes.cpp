// How many bytes the terminal gets for one animation step of the idle screen, against a full repaint of
// the same screen. The ten idle walks and the four special scenes are played through the real
// TerminalConsole into a pseudo-terminal (xterm-256color, UTF-8); the bytes that arrive between two
// flushes are one step. The full repaint is the console's own, as after a resume: the whole screen sent
// from scratch.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "bench/pty_terminal.h"
#include "console/terminal/terminal_console.h"
#include "core/game.h"
#include "scenes/idle_walks.h"
#include "scenes/idle_special_scenes.h"

namespace {

// The terminal console with the bytes of every flush recorded: the game has drawn before each pause and
// key test, so what arrived since the previous one is one flush.
class CountingTerminal : public TerminalConsole {
public:
    CountingTerminal(const PtyTerminal& pty, TerminalOptions options) : TerminalConsole(options), pty_(pty) {}

    std::vector<std::uint64_t> flushes;

    void start_counting() {
        flushes.clear();
        last_ = pty_.settled_bytes();
    }
    // The console's full repaint, as after the game has been stopped and continued.
    std::uint64_t full_repaint() {
        std::uint64_t before = pty_.settled_bytes();
        std::raise(SIGCONT);
        present();
        return pty_.settled_bytes() - before;
    }

protected:
    void wait(int ms) override {
        record();
        TerminalConsole::wait(ms);
    }
    bool has_key() override {
        bool key = TerminalConsole::has_key();
        record();
        return key;
    }

private:
    void record() {
        std::uint64_t now = pty_.settled_bytes();
        if (now != last_) flushes.push_back(now - last_);
        last_ = now;
    }

    const PtyTerminal& pty_;
    std::uint64_t last_ = 0;
};

}  // namespace

int main() {
    using WalkCall = void (*)(const Stage&, SceneState&);
    const std::pair<const char*, WalkCall> walks[] = {
        {"baby 1", idle_baby_1},   {"baby 2", idle_baby_2},   {"child 1", idle_child_1},
        {"child 2", idle_child_2}, {"child 3", idle_child_3}, {"youth 1", idle_youth_1},
        {"youth 2", idle_youth_2}, {"youth 3", idle_youth_3}, {"adult 1", idle_adult_1},
        {"adult 2", idle_adult_2}, {"special: baby", idle_baby_special}, {"special: child", idle_child_special},
        {"special: youth", idle_youth_special}, {"special: adult", idle_adult_special},
    };
    PtyTerminal pty;
    CountingTerminal console(pty, {pty.slave(), pty.slave(), false});
    std::printf("%-16s %7s %12s %10s %10s %12s %8s\n", "walk", "steps", "mean bytes", "median", "largest",
                "full repaint", "mean %");
    double worst = 0;
    std::uint64_t all_bytes = 0;
    std::uint64_t all_full = 0;
    for (auto [name, call] : walks) {
        console.text_mode(3);
        console.text_background(1);
        console.clear_screen();
        Game game(console, profiles::standard);
        console.delay_ms(0);
        console.start_counting();
        call(game.stage, game.scenes);
        std::vector<std::uint64_t> steps = console.flushes;
        // The first flush paints the landscape over the cleared screen: not a step.
        if (!steps.empty()) steps.erase(steps.begin());
        std::uint64_t full = console.full_repaint();
        std::uint64_t sum = std::accumulate(steps.begin(), steps.end(), std::uint64_t{0});
        std::vector<std::uint64_t> sorted = steps;
        std::sort(sorted.begin(), sorted.end());
        double mean = steps.empty() ? 0 : static_cast<double>(sum) / static_cast<double>(steps.size());
        double share = 100.0 * mean / static_cast<double>(full);
        worst = std::max(worst, share);
        all_bytes += sum;
        all_full += full * steps.size();
        std::printf("%-16s %7zu %12.1f %10llu %10llu %12llu %7.1f%%\n", name, steps.size(), mean,
                    static_cast<unsigned long long>(sorted.empty() ? 0 : sorted[sorted.size() / 2]),
                    static_cast<unsigned long long>(sorted.empty() ? 0 : sorted.back()),
                    static_cast<unsigned long long>(full), share);
        std::fflush(stdout);
    }
    std::printf("all steps: %.1f %% of a full repaint at every flush; worst walk %.1f %%\n",
                100.0 * static_cast<double>(all_bytes) / static_cast<double>(all_full), worst);
}
