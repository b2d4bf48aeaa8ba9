// The PC speaker of the real game: one tone at a time, through SDL2's audio subsystem alone (no window),
// or through the Linux console's own beeper when there is no sound device but the game runs on a text
// console. Without either it is silent, and it never prints anything over the picture.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "console/speaker/tone_generator.h"

class Speaker {
public:
    // `console_fd`: the terminal, tried for the console beeper; -1 for none. `use_audio_device` false
    // keeps SDL out entirely (tests and benchmarks on machines that may have a sound card).
    Speaker(int console_fd, bool use_audio_device);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void start(int hz);
    void stop();
    // Silences at once from a signal handler: only an atomic store and an ioctl.
    void silence_now() noexcept;
    bool audible() const { return device_ != 0 || console_fd_ >= 0; }

private:
    static void fill(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 when there is none
    int console_fd_ = -1;       // a Linux virtual console that answers KIOCSOUND, or -1
    std::atomic<int> frequency_{0};
    std::unique_ptr<ToneGenerator> generator_;  // touched only by the audio thread once the device runs
};
