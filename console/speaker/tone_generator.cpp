/*
 * Synthesises a square wave sample by sample and schedules its changes of pitch. Stamped events
 * wait in a ring; rendering a buffer turns their times into sample positions through the tie, runs
 * the generator up to each one due and then switches its target. Nothing here locks, so push, cut
 * and render must not overlap. An offline path feeds a list of steps through one generator and can
 * store the result as WAV.
 */
#include "console/speaker/tone_generator.h"

#include <cstdio>

// Level gained or lost per sample: at 48000 Hz a full ramp is 3 * 48 = 144 samples, so the step is
// 1/144.
ToneGenerator::ToneGenerator(int sample_rate)
    : sample_rate_(sample_rate), ramp_step_(1000.0 / (ramp_ms * static_cast<double>(sample_rate))) {}

void ToneGenerator::render(std::int16_t* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        int hz = target_hz_;
        if (hz > 0) {
            sounding_hz_ = hz;
            level_ = level_ + ramp_step_ < 1.0 ? level_ + ramp_step_ : 1.0;
        } else {
            level_ = level_ - ramp_step_ > 0.0 ? level_ - ramp_step_ : 0.0;
        }
        // Comparing with exactly 0.0 works because the fade-out clamps to it; silent() relies on
        // the same.
        if (level_ == 0.0) {
            // Silent: the next tone starts at the top of its cycle, like a fresh square wave.
            phase_ = 0.0;
            samples[i] = 0;
            continue;
        }
        double value = phase_ < 0.5 ? amplitude * level_ : -amplitude * level_;
        samples[i] = static_cast<std::int16_t>(value);
        phase_ += static_cast<double>(sounding_hz_) / sample_rate_;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

ToneTimeline::ToneTimeline(int sample_rate, std::int64_t latency_us)
    : generator_(sample_rate), latency_us_(latency_us) {}

bool ToneTimeline::push(std::int64_t at_us, int hz) {
    if (size_ == capacity) return false;
    queue_[(head_ + size_) % capacity] = {at_us, hz};
    ++size_;
    return true;
}

// The head stays where it is, since push and render both count from it.
void ToneTimeline::cut() {
    size_ = 0;
    generator_.set_frequency(0);
}

// At 48000 Hz, 30000 us after the tie is sample 1440, while 1 us before it is sample -1, not 0.
std::int64_t ToneTimeline::sample_of(std::int64_t at_us) const {
    std::int64_t us = at_us - tie_us_;
    std::int64_t rate = generator_.sample_rate();
    // Rounded down, also before the tie, so that equal distances in time are equal counts of samples.
    std::int64_t whole = us >= 0 ? us * rate / 1'000'000 : -((-us * rate + 999'999) / 1'000'000);
    return tie_sample_ + whole;
}

void ToneTimeline::render(std::int16_t* samples, std::size_t count, std::int64_t now_us) {
    constexpr std::int64_t stray_us = 100'000;
    std::int64_t rate = generator_.sample_rate();
    auto tie_now = [&] {
        tie_us_ = now_us - latency_us_;
        tie_sample_ = next_sample_;
        tied_ = true;
    };
    if (!tied_) tie_now();
    if (idle()) {
        // What this buffer's first sample stands for, against what it would with the latency asked for.
        std::int64_t stands_for = tie_us_ + (next_sample_ - tie_sample_) * 1'000'000 / rate;
        std::int64_t strayed = stands_for - (now_us - latency_us_);
        // A positive stray means the real latency has shrunk, so with 30 ms asked for, losing over
        // 15 ms is enough to tie anew; growth is tolerated up to 100 ms. Doing this outside a
        // silence would alter a length already under way.
        if (strayed > stray_us || strayed < -stray_us || strayed > latency_us_ / 2) tie_now();
    }
    std::int64_t first = next_sample_;
    std::int64_t end = first + static_cast<std::int64_t>(count);
    std::int64_t done = first;
    while (size_ > 0) {
        const Event& event = queue_[head_];
        std::int64_t at = sample_of(event.at_us);
        if (at >= end) break;
        // If the event belonged at 900 and 1000 is reached, the tie moves by 100, and one due 480
        // samples after it lands on 1480.
        if (at < done) {
            // Too late for its own sample: it sounds now, and the tie moves with it.
            tie_sample_ += done - at;
            at = done;
            ++late_events_;
        }
        // The old target must fill the samples before the event. Two events on one sample render
        // nothing between them, so the later one wins.
        generator_.render(samples + (done - first), static_cast<std::size_t>(at - done));
        done = at;
        generator_.set_frequency(event.hz);
        head_ = (head_ + 1) % capacity;
        --size_;
    }
    generator_.render(samples + (done - first), static_cast<std::size_t>(end - done));
    next_sample_ = end;
}

std::vector<std::int16_t> render_tones(const std::vector<ToneStep>& steps, int sample_rate) {
    ToneGenerator generator(sample_rate);
    std::vector<std::int16_t> out;
    auto append = [&](std::size_t count) {
        std::size_t start = out.size();
        out.resize(start + count);
        generator.render(out.data() + start, count);
    };
    for (const ToneStep& step : steps) {
        generator.set_frequency(step.hz >= 19 ? step.hz : 0);
        // Widened before multiplying, as an int would overflow beyond about 48 seconds at 44100
        // Hz.
        append(static_cast<std::size_t>(static_cast<long long>(step.ms) * sample_rate / 1000));
    }
    generator.set_frequency(0);
    // Twice the ramp's length, so the last tone reaches zero despite rounding.
    append(static_cast<std::size_t>(2 * ToneGenerator::ramp_ms * sample_rate / 1000));
    return out;
}

namespace {

void put_le(std::FILE* f, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int sample_rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fputs("RIFF", f);
    // The 36 is 4 for WAVE, 24 for the format chunk and 8 for the data chunk's header.
    put_le(f, 36 + data_bytes, 4);
    std::fputs("WAVEfmt ", f);
    put_le(f, 16, 4);  // size of the format chunk
    put_le(f, 1, 2);   // PCM
    put_le(f, 1, 2);   // mono
    put_le(f, static_cast<std::uint32_t>(sample_rate), 4);
    put_le(f, static_cast<std::uint32_t>(sample_rate) * 2, 4);  // bytes per second
    put_le(f, 2, 2);                                            // bytes per frame
    put_le(f, 16, 2);                                           // bits per sample
    std::fputs("data", f);
    put_le(f, data_bytes, 4);
    for (std::int16_t s : samples) put_le(f, static_cast<std::uint16_t>(s), 2);
    // The error flag must be read before closing; closing flushes, so it can fail too.
    bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}
