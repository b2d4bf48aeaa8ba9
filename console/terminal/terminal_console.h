// The real game's console: the text screen drawn in the player's terminal with ncursesw, keys read from
// it, tones through the speaker, and the terminal given back as it was on every way out, with the last
// picture left standing above the shell prompt.
//
// Only one can exist at a time: it owns the process's signal handling while it lives.
#pragma once

#include <memory>
#include <stdexcept>

#include "console/console.h"
#include "console/speaker/speaker.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/screen_renderer.h"

struct screen;  // ncurses' SCREEN

// Thrown when the game cannot take over a terminal (not a terminal, unknown terminal type).
struct NoTerminal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TerminalOptions {
    int input_fd = 0;
    int output_fd = 1;
    bool sound = true;  // false keeps the sound device closed (benchmarks, tests)
};

class TerminalConsole : public Console {
public:
    explicit TerminalConsole(TerminalOptions options = {});
    ~TerminalConsole() override;

    static constexpr int blink_half_period_ms = 270;

protected:
    void present() override;
    void wait(int ms) override;
    bool has_key() override;
    std::uint8_t take_key() override;
    void discard_keys() override;
    void start_tone(int hz) override;
    void stop_tone() override;
    ClockReading clock() override;
    void show_cursor(bool visible) override;
    void ring_bell() override;
    bool break_requested() override;
    void clear_break() override;

private:
    // Acts on the signals that arrived since the last look: stop, suspend, resume.
    void handle_signals();
    void suspend();
    void resized_or_resumed();
    // Draws the model if anything the player would see has changed (the model, the blink, the size).
    void draw(bool force = false);
    void draw_too_small_notice();
    // Blocks until a key arrives (`until_key`) or the steady clock reaches `deadline_us`, redrawing
    // blinking cells meanwhile. While the terminal is too small it blocks until it is large enough again.
    void pump(std::int64_t deadline_us, bool until_key);
    bool too_small() const;
    void read_keys();
    bool blink_visible() const;
    void restore_terminal();

    TerminalOptions options_;
    ::screen* terminal_ = nullptr;
    void* input_file_ = nullptr;   // the FILE*s ncurses was given
    void* output_file_ = nullptr;
    ScreenRenderer renderer_;
    KeyDecoder decoder_;
    std::unique_ptr<Speaker> speaker_;
    int tone_hz_ = 0;
    bool cursor_visible_ = false;
    bool layout_changed_ = true;
    bool has_blink_ = false;
    bool drawn_blink_visible_ = true;
    std::uint64_t drawn_version_ = ~std::uint64_t{0};
    std::int64_t drawing_since_us_ = -1;  // steady clock, first present() since the last pause or key wait
    std::int64_t paused_until_us_ = -1;   // steady clock, where the last pause ended; -1 after a key read
    std::int64_t step_start();
};
