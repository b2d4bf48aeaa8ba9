// The PC speaker of the real game: one tone at a time, through SDL2's audio subsystem alone (no window),
// or through the Linux console's own beeper when there is no sound device but the game runs on a text
// console. Without either it is silent, and it never prints anything over the picture.
//
// Each start and stop is stamped with the game's clock and sounds at its own sample one fixed latency
// later (ToneTimeline). The sound device is opened only when there is something to play and closed again
// after a few seconds of silence, so an idle game wakes neither the sound server nor the card. Opening,
// closing and noticing a device that has gone away happen on a thread of the speaker's own: whatever the
// sound system does, the game never waits for it.
#pragma once

#include <cstdint>
#include <memory>

class Speaker {
public:
    // `console_fd`: the terminal, tried for the console beeper; -1 for none. `use_audio_device` false
    // keeps SDL out entirely (tests and benchmarks on machines that may have a sound card).
    Speaker(int console_fd, bool use_audio_device);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // `at_us`: the instant on the steady clock, in microseconds, at which the game asked for it.
    void start(int hz, std::int64_t at_us);
    void stop(std::int64_t at_us);
    // Silences at once from a signal handler: only atomic operations and an ioctl.
    void silence_now() noexcept;

    // How long a silence lasts before the device is closed, and the latency every event is played at.
    static constexpr std::int64_t sleep_after_us = 4'000'000;
    static constexpr std::int64_t latency_us = 30'000;

    struct Shared;  // what the speaker's thread and the audio callback share; outlives a stuck thread

private:
    std::shared_ptr<Shared> shared_;
    int console_fd_ = -1;  // a Linux virtual console that answers KIOCSOUND, or -1
};
