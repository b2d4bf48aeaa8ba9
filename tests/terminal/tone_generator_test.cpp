// The speaker's waveform, rendered into a WAV file and measured there: the pitch by its zero crossings,
// the length by where the sound begins and ends, the ramps by the first and last samples.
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
