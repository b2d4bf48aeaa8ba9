// The speaker's sound: a square wave at the current frequency, faded in and out over a few milliseconds so
// that tones start and stop without a click, and continued without a gap when the pitch changes; and the
// timeline that places each tone's start and stop at its own sample, one fixed latency after the instant
// the game asked for it.
//
// Both are pure: they fill sample buffers and know nothing of devices or threads. The audio callback
// drives them live, and render_tones drives the generator into a file so that the waveform can be checked.
#pragma once

#include <array>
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
    bool silent() const { return target_hz_ == 0 && level_ == 0.0; }

private:
    int sample_rate_;
    int target_hz_ = 0;
    int sounding_hz_ = 0;  // keeps the last pitch while the tone fades out
    double phase_ = 0.0;   // position within the current cycle, 0 <= phase < 1
    double level_ = 0.0;   // 0 silent ... 1 full amplitude
    double ramp_step_;
};

// Tones stamped with the game's clock (microseconds), turned into samples. The first buffer after a start
// ties the clocks together: its first sample stands for the instant `latency_us` before it was asked for.
// From then on an event at time t sounds exactly (t - tie) x rate samples later, so every length and gap
// is what the game asked, to the sample, whatever the buffer size and however late the buffer is asked.
//
// An event whose sample has already gone (the device woke late, or the audio thread was held up) sounds at
// the start of the buffer, and the tie moves by as much, so the events after it keep their distances. A
// sound card's clock drifts from the game's by a little: in a silence the tie is made anew once the
// latency has strayed far from the one asked for.
class ToneTimeline {
public:
    static constexpr std::size_t capacity = 256;

    ToneTimeline(int sample_rate, std::int64_t latency_us);

    // The game's side. `hz` 0 is a stop. False when the queue is full and the event is dropped.
    bool push(std::int64_t at_us, int hz);
    // Forgets the queued events and fades the sound out from the next buffer on.
    void cut();
    // The device was closed: the next buffer ties the clocks anew.
    void untie() { tied_ = false; }

    // The audio thread's side: the next `count` samples, for a buffer asked for at `now_us`.
    void render(std::int16_t* samples, std::size_t count, std::int64_t now_us);

    // Nothing queued and nothing sounding.
    bool idle() const { return size_ == 0 && generator_.silent(); }
    bool empty() const { return size_ == 0; }
    // Events that came too late for their sample since the start, for the benchmarks.
    std::uint64_t late_events() const { return late_events_; }

private:
    struct Event {
        std::int64_t at_us;
        int hz;
    };
    std::int64_t sample_of(std::int64_t at_us) const;

    ToneGenerator generator_;
    std::int64_t latency_us_;
    std::array<Event, capacity> queue_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    bool tied_ = false;
    std::int64_t tie_us_ = 0;      // the instant that sample tie_sample_ stands for
    std::int64_t tie_sample_ = 0;
    std::int64_t next_sample_ = 0;  // the first sample of the next buffer
    std::uint64_t late_events_ = 0;
};

struct ToneStep {
    int hz = 0;  // 0 is a rest
    int ms = 0;
};

// Mono signed 16-bit samples of a sequence of tones, with the fade-out of the last one.
std::vector<std::int16_t> render_tones(const std::vector<ToneStep>& steps, int sample_rate);

// Writes the samples as a mono 16-bit PCM WAV file; false when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int sample_rate);
