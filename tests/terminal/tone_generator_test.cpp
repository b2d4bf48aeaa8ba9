// The speaker's waveform, rendered into a WAV file and measured there: the pitch by its zero crossings,
// the length by where the sound begins and ends, the ramps by the first and last samples. And the timeline
// that puts each start and stop at its own sample, fed buffers as an audio callback asks for them.
#include "console/speaker/tone_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int rate = 48000;

// The samples of a mono 16-bit WAV file written by write_wav, and its sample rate.
std::vector<std::int16_t> read_wav(const std::string& path, int& sample_rate) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    sample_rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
    std::vector<std::int16_t> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
    return samples;
}

struct Sound {
    std::size_t first = 0, last = 0;  // first and last sample that is not silent
};

Sound sound_of(const std::vector<std::int16_t>& s) {
    Sound sound;
    while (sound.first < s.size() && s[sound.first] == 0) ++sound.first;
    sound.last = s.size();
    while (sound.last > 0 && s[sound.last - 1] == 0) --sound.last;
    return sound;
}

// Cycles per second between samples `from` and `to`, counted by the wave's rising zero crossings.
double pitch(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    std::vector<std::size_t> rising;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] > 0) rising.push_back(i);
    if (rising.size() < 2) return 0;
    return static_cast<double>(rising.size() - 1) * rate / static_cast<double>(rising.back() - rising.front());
}

}  // namespace

TEST(ToneGenerator, A440HzToneOfHalfASecondIsThatInTheFile) {
    std::string path = ::testing::TempDir() + "tone_440.wav";
    ASSERT_TRUE(write_wav(path, render_tones({{440, 500}}, rate), rate));
    int file_rate = 0;
    std::vector<std::int16_t> samples = read_wav(path, file_rate);
    std::remove(path.c_str());
    ASSERT_EQ(file_rate, rate);
    Sound sound = sound_of(samples);
    double ms = static_cast<double>(sound.last - sound.first) * 1000.0 / rate;
    EXPECT_NEAR(ms, 500.0, 5.0);
    EXPECT_NEAR(pitch(samples, sound.first, sound.last), 440.0, 4.4);
}

TEST(ToneGenerator, TonesRampInAndOutSoTheyDoNotClick) {
    std::vector<std::int16_t> s = render_tones({{600, 100}}, rate);
    Sound sound = sound_of(s);
    EXPECT_LT(std::abs(s[sound.first]), ToneGenerator::amplitude / 20);
    EXPECT_LT(std::abs(s[sound.last - 1]), ToneGenerator::amplitude / 20);
    std::size_t ramp = ToneGenerator::ramp_ms * rate / 1000;
    EXPECT_EQ(std::abs(s[sound.first + ramp + 10]), ToneGenerator::amplitude);
}

TEST(ToneGenerator, APitchChangeContinuesTheWaveWithoutAGap) {
    std::vector<std::int16_t> s = render_tones({{440, 200}, {660, 200}}, rate);
    Sound sound = sound_of(s);
    std::size_t change = 200 * rate / 1000;
    std::size_t ramp = ToneGenerator::ramp_ms * rate / 1000;
    for (std::size_t i = sound.first + ramp; i < sound.last - ramp; ++i)
        ASSERT_EQ(std::abs(s[i]), ToneGenerator::amplitude) << "a dip at sample " << i;
    EXPECT_NEAR(pitch(s, sound.first, change), 440.0, 4.4);
    EXPECT_NEAR(pitch(s, change, sound.last), 660.0, 6.6);
}

TEST(ToneGenerator, TonesBelow19HzAndRestsAreSilent) {
    std::vector<std::int16_t> s = render_tones({{18, 100}, {0, 100}}, rate);
    EXPECT_EQ(sound_of(s).first, s.size());
}

// ---- The timeline: tones at their own samples ----------------------------------------------------------

namespace {

// Where the sound starts and stops in a rendering: the first sample of each run of sound, and the sample
// where each run's fade-out begins.
std::vector<std::pair<std::size_t, std::size_t>> runs_of(const std::vector<std::int16_t>& s) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    const std::size_t ramp = ToneGenerator::ramp_ms * rate / 1000;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == 0) {
            ++i;
            continue;
        }
        std::size_t from = i;
        while (i < s.size() && s[i] != 0) ++i;
        runs.emplace_back(from, i + 1 - ramp);
    }
    return runs;
}

// Renders `total` samples in buffers of `buffer` samples, the n-th asked for at `asked_us(n)`.
template <typename Asked>
std::vector<std::int16_t> play(ToneTimeline& timeline, std::size_t buffer, std::size_t total, Asked asked_us) {
    std::vector<std::int16_t> out(total);
    for (std::size_t n = 0; n * buffer < total; ++n)
        timeline.render(out.data() + n * buffer, std::min(buffer, total - n * buffer), asked_us(n));
    return out;
}

}  // namespace

TEST(ToneTimeline, TonesAndGapsKeepTheirLengthsToTheSampleWhateverTheBufferAndItsJitter) {
    constexpr std::int64_t latency_us = 30'000;
    for (std::size_t buffer : {480u, 512u, 1024u}) {
        SCOPED_TRACE(buffer);
        ToneTimeline timeline(rate, latency_us);
        // Asked for a little early or late, never the same twice, as a sound server does.
        auto asked = [buffer](std::size_t n) {
            return static_cast<std::int64_t>(n * buffer * 1'000'000 / rate) + static_cast<std::int64_t>(n * 7919 % 4000);
        };
        // 50 ms, a 70 ms gap, 80 ms, then 100 ms at a new pitch straight on: the game's clock, in microseconds.
        timeline.push(100'250, 225);
        timeline.push(150'250, 0);
        timeline.push(220'250, 150);
        timeline.push(300'250, 300);
        timeline.push(400'250, 0);
        std::vector<std::int16_t> s = play(timeline, buffer, rate, asked);
        auto runs = runs_of(s);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].second - runs[0].first, 50u * rate / 1000);
        EXPECT_EQ(runs[1].first - runs[0].second, 70u * rate / 1000);
        EXPECT_EQ(runs[1].second - runs[1].first, 180u * rate / 1000);
        std::size_t change = runs[1].first + 80 * rate / 1000;
        EXPECT_NEAR(pitch(s, runs[1].first, change), 150.0, 1.5);
        EXPECT_NEAR(pitch(s, change, runs[1].second), 300.0, 3.0);
        EXPECT_EQ(timeline.late_events(), 0u);
    }
}

TEST(ToneTimeline, ADeviceThatWakesLateStillPlaysTheWholeTonesAtTheirDistances) {
    ToneTimeline timeline(rate, 30'000);
    // The device opened 200 ms after the game asked: both tones are queued before the first buffer.
    timeline.push(0, 440);
    timeline.push(80'000, 0);
    timeline.push(130'000, 660);
    timeline.push(180'000, 0);
    std::vector<std::int16_t> s = play(timeline, 480, rate / 2, [](std::size_t n) {
        return 200'000 + static_cast<std::int64_t>(n) * 10'000;
    });
    auto runs = runs_of(s);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 0u) << "the first tone starts with the first buffer";
    EXPECT_EQ(runs[0].second - runs[0].first, 80u * rate / 1000);
    EXPECT_EQ(runs[1].first - runs[0].second, 50u * rate / 1000);
    EXPECT_EQ(runs[1].second - runs[1].first, 50u * rate / 1000);
}

TEST(ToneTimeline, ACutSilencesFromTheNextBufferAndForgetsWhatWasQueued) {
    ToneTimeline timeline(rate, 30'000);
    timeline.push(0, 440);
    timeline.push(500'000, 0);
    timeline.push(600'000, 660);
    std::vector<std::int16_t> first(4800);
    timeline.render(first.data(), first.size(), 30'000);
    ASSERT_NE(first.back(), 0);
    timeline.cut();
    std::vector<std::int16_t> rest = play(timeline, 480, rate, [](std::size_t n) {
        return 130'000 + static_cast<std::int64_t>(n) * 10'000;
    });
    auto runs = runs_of(rest);
    ASSERT_EQ(runs.size(), 1u) << "only the fade-out, and nothing of the tone queued after the cut";
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_LE(runs[0].second, 1u);
    EXPECT_TRUE(timeline.idle());
}
