#include "console/speaker/speaker.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <fcntl.h>
#include <pthread.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int sample_rate = 48000;
constexpr int buffer_samples = 512;  // about 10 ms, so a 50 ms note is heard on time
constexpr int pit_clock_hz = 1193180;

// ALSA reports a missing card on stderr, which is the terminal the picture is on. Loading the library
// first and giving it a handler that says nothing keeps it quiet for SDL too: both share one instance.
void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(quiet_alsa_error);
    // The handle stays open on purpose: unloading would drop the handler.
}

// Other audio back ends may still talk while they look for a device; their words go nowhere.
class StderrSilenced {
public:
    StderrSilenced() : saved_(dup(STDERR_FILENO)) {
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~StderrSilenced() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_;
};

// The threads SDL and the sound server start inherit this thread's signal mask. With the terminal's
// signals blocked there, Ctrl+C, Ctrl+Z and a resize always reach the game's own thread and wake its pause.
class TerminalSignalsBlocked {
public:
    TerminalSignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int sig : {SIGINT, SIGTSTP, SIGCONT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaddset(&blocked, sig);
        pthread_sigmask(SIG_BLOCK, &blocked, &saved_);
    }
    ~TerminalSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    TerminalSignalsBlocked(const TerminalSignalsBlocked&) = delete;
    TerminalSignalsBlocked& operator=(const TerminalSignalsBlocked&) = delete;

private:
    sigset_t saved_;
};

}  // namespace

Speaker::Speaker(int console_fd, bool use_audio_device) {
    if (use_audio_device) {
        silence_alsa();
        StderrSilenced quiet;
        TerminalSignalsBlocked for_the_game_thread;
        // SDL would otherwise take over SIGINT and SIGTERM, which belong to the terminal console.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            generator_ = std::make_unique<ToneGenerator>(sample_rate);
            SDL_AudioSpec want{};
            want.freq = sample_rate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = buffer_samples;
            want.callback = fill;
            want.userdata = this;
            SDL_AudioSpec have{};
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (device_ != 0)
                SDL_PauseAudioDevice(device_, 0);
            else
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    // The console beeper, when there is no sound device and the terminal is a Linux text console.
    if (device_ == 0 && console_fd >= 0 && ioctl(console_fd, KIOCSOUND, 0) == 0) console_fd_ = console_fd;
}

Speaker::~Speaker() {
    silence_now();
    if (device_ != 0) {
        SDL_Delay(2 * ToneGenerator::ramp_ms + 12);  // let the fade-out play rather than cut it
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Speaker::fill(void* self, std::uint8_t* stream, int length) {
    auto* speaker = static_cast<Speaker*>(self);
    speaker->generator_->set_frequency(speaker->frequency_.load(std::memory_order_relaxed));
    speaker->generator_->render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
}

void Speaker::start(int hz) {
    if (hz < 19) return;
    frequency_.store(hz, std::memory_order_relaxed);
    if (console_fd_ >= 0) ioctl(console_fd_, KIOCSOUND, pit_clock_hz / hz);
}

void Speaker::stop() { silence_now(); }

void Speaker::silence_now() noexcept {
    frequency_.store(0, std::memory_order_relaxed);
    if (console_fd_ >= 0) ioctl(console_fd_, KIOCSOUND, 0);
}
