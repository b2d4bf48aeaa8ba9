#include "console/speaker/speaker.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/kd.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "console/speaker/tone_generator.h"

namespace {

constexpr int sample_rate = 48000;
// 10 ms exactly, so that SDL's disk and dummy drivers, which sleep whole milliseconds per buffer, keep
// close to real time.
constexpr int buffer_samples = 480;
constexpr int pit_clock_hz = 1193180;
// After a device failed to open or went away, how long before it is tried again.
constexpr std::int64_t retry_after_us = 5'000'000;

std::int64_t steady_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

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

// Other audio back ends may talk while they look for a device or lose it; their words go nowhere.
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

// The threads the speaker, SDL and the sound server start inherit this thread's signal mask. With the
// terminal's signals blocked there, Ctrl+C, Ctrl+Z and a resize always reach the game's own thread and
// wake its pause.
class TerminalSignalsBlocked {
public:
    TerminalSignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int sig : {SIGINT, SIGTSTP, SIGCONT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGPIPE}) sigaddset(&blocked, sig);
        pthread_sigmask(SIG_BLOCK, &blocked, &saved_);
    }
    ~TerminalSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    TerminalSignalsBlocked(const TerminalSignalsBlocked&) = delete;
    TerminalSignalsBlocked& operator=(const TerminalSignalsBlocked&) = delete;

private:
    sigset_t saved_;
};

}  // namespace

struct Speaker::Shared {
    std::mutex lock;  // guards the timeline and everything below it
    std::condition_variable wake;
    ToneTimeline timeline{sample_rate, Speaker::latency_us};
    std::int64_t last_event_us = 0;
    bool stopping = false;
    bool finished = false;  // the thread has given the sound system back

    // Set from a signal handler: the callback fades out and forgets what was queued before.
    std::atomic<unsigned> cuts{0};
    unsigned cuts_seen = 0;  // the audio thread's own
    // False once the sound system is known to be missing: then the console beeper may speak instead.
    std::atomic<bool> device_usable{true};

    static void fill(void* self, std::uint8_t* stream, int length);
    void keep_device();
    // Acts on a silence_now() not yet seen; under the lock.
    void take_cuts() {
        if (unsigned n = cuts.load(std::memory_order_acquire); n != cuts_seen) {
            cuts_seen = n;
            timeline.cut();
        }
    }
    void push(std::int64_t at_us, int hz) {
        std::lock_guard<std::mutex> hold(lock);
        take_cuts();
        timeline.push(at_us, hz);
        last_event_us = at_us;
        wake.notify_all();
    }
};

void Speaker::Shared::fill(void* self, std::uint8_t* stream, int length) {
    auto* shared = static_cast<Shared*>(self);
    std::int64_t now = steady_us();
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->take_cuts();
    shared->timeline.render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2, now);
}

// The speaker's thread: opens the device when a tone is queued, closes it after a silence, and notices
// when it has gone away (the sound server stopped). All the waiting on the sound system is done here.
void Speaker::Shared::keep_device() {
    bool initialised = false;
    SDL_AudioDeviceID device = 0;
    std::int64_t retry_at = 0;
    auto close_device = [&] {
        {
            StderrSilenced quiet;
            SDL_CloseAudioDevice(device);
        }
        device = 0;
        std::lock_guard<std::mutex> hold(lock);
        timeline.untie();
    };
    auto give_up_for_now = [&] {
        if (device != 0) close_device();
        if (initialised) {
            StderrSilenced quiet;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        initialised = false;
        retry_at = steady_us() + retry_after_us;
    };

    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        if (stopping) break;
        std::int64_t now = steady_us();
        take_cuts();
        if (device == 0 && !timeline.empty()) {
            if (now < retry_at) {
                timeline.cut();  // no device for now: these tones are not heard
                continue;
            }
            held.unlock();
            StderrSilenced quiet;
            if (!initialised) {
                silence_alsa();
                // SDL would otherwise take over SIGINT and SIGTERM, which belong to the terminal console.
                SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
                initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            }
            if (initialised) {
                SDL_AudioSpec want{};
                want.freq = sample_rate;
                want.format = AUDIO_S16SYS;
                want.channels = 1;
                want.samples = buffer_samples;
                want.callback = fill;
                want.userdata = this;
                SDL_AudioSpec have{};
                device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
                if (device != 0) SDL_PauseAudioDevice(device, 0);
            }
            device_usable.store(device != 0, std::memory_order_relaxed);
            if (device == 0) give_up_for_now();
            held.lock();
            continue;
        }
        if (device == 0) {
            wake.wait(held);
            continue;
        }
        // Open: look again when the silence will have lasted long enough, and now and then meanwhile to
        // notice a device that has gone away.
        std::int64_t sleep_at = last_event_us + Speaker::sleep_after_us;
        if (timeline.idle() && now >= sleep_at) {
            held.unlock();
            close_device();
            held.lock();
            continue;
        }
        wake.wait_for(held, std::chrono::microseconds(std::min<std::int64_t>(std::max<std::int64_t>(sleep_at - now, 1000), 500'000)));
        if (stopping) break;
        held.unlock();
        if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
            device_usable.store(false, std::memory_order_relaxed);
            give_up_for_now();
        }
        held.lock();
    }
    // Leaving: let a fade-out play rather than cut it.
    bool sounding = !timeline.idle();
    held.unlock();
    if (device != 0) {
        if (sounding) {
            cuts.fetch_add(1, std::memory_order_release);
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * ToneGenerator::ramp_ms + 12));
        }
        close_device();
    }
    if (initialised) {
        StderrSilenced quiet;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_TLSCleanup();  // SDL keeps its error text per thread, and frees it by itself only in its own threads
    held.lock();
    finished = true;
    wake.notify_all();
}

Speaker::Speaker(int console_fd, bool use_audio_device) {
    if (use_audio_device) {
        shared_ = std::make_shared<Shared>();
        TerminalSignalsBlocked for_the_game_thread;
        // The thread holds its own share, so that a sound system stuck past the game's end harms nothing.
        std::thread([shared = shared_] { shared->keep_device(); }).detach();
    }
    // The console beeper, for a terminal that is a Linux text console, when there is no sound device.
    if (console_fd >= 0 && ioctl(console_fd, KIOCSOUND, 0) == 0) console_fd_ = console_fd;
}

Speaker::~Speaker() {
    silence_now();
    if (!shared_) return;
    std::unique_lock<std::mutex> held(shared_->lock);
    shared_->stopping = true;
    shared_->wake.notify_all();
    // A generous wait for the device to close; past it the game ends anyway and the thread is left behind.
    shared_->wake.wait_for(held, std::chrono::seconds(2), [this] { return shared_->finished; });
}

void Speaker::start(int hz, std::int64_t at_us) {
    if (hz < 19) return;
    if (shared_) shared_->push(at_us, hz);
    if (console_fd_ >= 0 && !(shared_ && shared_->device_usable.load(std::memory_order_relaxed)))
        ioctl(console_fd_, KIOCSOUND, pit_clock_hz / hz);
}

void Speaker::stop(std::int64_t at_us) {
    if (shared_) shared_->push(at_us, 0);
    if (console_fd_ >= 0) ioctl(console_fd_, KIOCSOUND, 0);
}

void Speaker::silence_now() noexcept {
    if (shared_) shared_->cuts.fetch_add(1, std::memory_order_release);
    if (console_fd_ >= 0) ioctl(console_fd_, KIOCSOUND, 0);
}
