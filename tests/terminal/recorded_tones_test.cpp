// The real terminal console's tones as a sound device hears them. The hatching and one meal of each bite
// tone are played in a pseudo-terminal into SDL's disk audio driver, which writes the samples to a file as
// it plays them in real time; the tones found in the file (where the sound starts and stops, and where the
// square wave changes its pitch) must be those of the headless console's tone log for the same scene.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "actions/food_animations.h"
#include "console/headless_console.h"
#include "console/speaker/tone_generator.h"
#include "console/terminal/terminal_console.h"
#include "profiles/tempo_profile.h"
#include "scenes/scenery.h"

namespace {

constexpr double rate = 48000;  // the speaker's sample rate

// A tone heard in the recording, in milliseconds from the first sound.
struct Heard {
    double start_ms;
    double hz;
    double length_ms;
};

// The signs of the square wave flip at every half cycle; a pitch change shows as half cycles of a new
// length. Splits one run of sound [from, to) into its tones.
void split_by_pitch(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, std::vector<Heard>& out) {
    std::vector<double> flips;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) flips.push_back(static_cast<double>(i));
    // Where the half cycles change length by more than rounding to whole samples does, a new pitch begins.
    std::vector<double> starts{static_cast<double>(from)};
    std::vector<double> hz;
    std::size_t run_first = 0;  // the first flip of the current pitch
    auto close_pitch = [&](std::size_t last_flip) {
        double cycles = static_cast<double>(last_flip - run_first) / 2.0;
        hz.push_back(cycles > 0 ? cycles * rate / (flips[last_flip] - flips[run_first]) : 0.0);
    };
    for (std::size_t j = 2; j < flips.size(); ++j) {
        double before = flips[j - 1] - flips[j - 2];
        double now = flips[j] - flips[j - 1];
        if (std::abs(now - before) <= 2.5) continue;
        // Half cycle j-1..j holds the change: `before` samples a half cycle at the old pitch, `after` at the
        // new one (read from the next half cycle), and the split point makes the phase add up to one half.
        double after = j + 1 < flips.size() ? flips[j + 1] - flips[j] : now;
        double change = flips[j - 1] + (now - after) * before / (before - after);
        close_pitch(j - 1);
        starts.push_back(change);
        run_first = j;
        ++j;  // the next half cycle is already at the new pitch
    }
    close_pitch(flips.size() - 1);
    // The sound fades out over the ramp after the stop.
    double end = static_cast<double>(to) - ToneGenerator::ramp_ms * rate / 1000.0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        double stop = k + 1 < starts.size() ? starts[k + 1] : end;
        out.push_back({starts[k] * 1000.0 / rate, hz[k], (stop - starts[k]) * 1000.0 / rate});
    }
}

std::vector<Heard> tones_in(const std::vector<std::int16_t>& s) {
    std::vector<Heard> heard;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        std::size_t from = i;
        // A run of sound ends at a millisecond of silence (a full-level square wave never touches zero).
        std::size_t quiet = 0;
        for (; i < s.size() && quiet < 48; ++i) quiet = s[i] == 0 ? quiet + 1 : 0;
        split_by_pitch(s, from, i - quiet, heard);
    }
    double first = heard.empty() ? 0.0 : heard.front().start_ms;
    for (Heard& h : heard) h.start_ms -= first;
    return heard;
}

std::vector<std::int16_t> read_samples(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return samples;
}

// A pseudo-terminal whose far side reads and forgets everything, as a terminal emulator would show it.
class Terminal {
public:
    Terminal() {
        winsize size{25, 80, 0, 0};
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        reader_ = std::thread([this] {
            char buffer[4096];
            pollfd p{master_, POLLIN, 0};
            while (!done_)
                if (poll(&p, 1, 20) > 0 && read(master_, buffer, sizeof buffer) <= 0) break;
        });
    }
    ~Terminal() {
        done_ = true;
        if (reader_.joinable()) reader_.join();
        close(slave_);
        close(master_);
    }
    int slave() const { return slave_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> done_{false};
    std::thread reader_;
};

struct Scene {
    const char* name;
    void (*play)(const Stage&);
};

}  // namespace

TEST(RecordedTones, TheDeviceHearsEveryToneAndGapAsTheGameAskedForIt) {
    const Scene scenes[] = {
        {"hatching", hatching},
        {"juice", food_juice},           // the glasses' 180 Hz
        {"fish", food_fish},             // the 120 Hz of meat, fish and hamburger
        {"ice cream", food_ice_cream},  // 150 Hz
    };
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        HeadlessConsole headless;
        scene.play(Stage{headless, profiles::standard});
        ASSERT_FALSE(headless.tones().empty());

        std::string path = ::testing::TempDir() + "dinopet-recorded-tones.raw";
        std::remove(path.c_str());
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        {
            Terminal terminal;
            TerminalConsole console({terminal.slave(), terminal.slave(), true});
            scene.play(Stage{console, profiles::standard});
            console.delay_ms(100);  // the last fade-out is played before the device closes
        }
        std::vector<Heard> heard = tones_in(read_samples(path));
        std::remove(path.c_str());

        const std::vector<ToneRecord>& asked = headless.tones();
        ASSERT_EQ(heard.size(), asked.size());
        for (std::size_t i = 0; i < asked.size(); ++i) {
            SCOPED_TRACE("tone " + std::to_string(i + 1) + " of " + std::to_string(asked.size()));
            EXPECT_NEAR(heard[i].hz, asked[i].hz, asked[i].hz * 0.005);
            EXPECT_NEAR(heard[i].length_ms, static_cast<double>(asked[i].length_ms), 2.0);
            if (i > 0) {
                double heard_gap = heard[i].start_ms - (heard[i - 1].start_ms + heard[i - 1].length_ms);
                double asked_gap = static_cast<double>(asked[i].start_ms - (asked[i - 1].start_ms + asked[i - 1].length_ms));
                EXPECT_NEAR(heard_gap, asked_gap, 2.0);
            }
        }
    }
}
