// The speaker's sound: a square wave at the current frequency, faded in and out over a few milliseconds so
// that tones start and stop without a click, and continued without a gap when the pitch changes.
//
// It is pure: it fills sample buffers and knows nothing of devices. The audio callback drives it live,
// and render_tone_wav drives it into a file so that the waveform itself can be checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ToneGenerator {
public:
    static constexpr int ramp_ms = 3;
    static constexpr std::int16_t amplitude = 8000;  // a quarter of full scale: a beep, not a blast

    explicit ToneGenerator(int sample_rate);

    // 0 stops the tone (after its ramp); any other value sounds that frequency, continuing the wave.
    void set_frequency(int hz) { target_hz_ = hz; }
    void render(std::int16_t* samples, std::size_t count);
    int sample_rate() const { return sample_rate_; }

private:
    int sample_rate_;
    int target_hz_ = 0;
    int sounding_hz_ = 0;  // keeps the last pitch while the tone fades out
    double phase_ = 0.0;   // position within the current cycle, 0 <= phase < 1
    double level_ = 0.0;   // 0 silent ... 1 full amplitude
    double ramp_step_;
};

struct ToneStep {
    int hz = 0;  // 0 is a rest
    int ms = 0;
};

// Mono signed 16-bit samples of a sequence of tones, with the fade-out of the last one.
std::vector<std::int16_t> render_tones(const std::vector<ToneStep>& steps, int sample_rate);

// Writes the samples as a mono 16-bit PCM WAV file; false when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int sample_rate);
