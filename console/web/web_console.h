// The browser's console: the text screen drawn on the page's canvas, keys from the page's keyboard
// events, tones as Web Audio square waves, and the pauses kept on the game's own clock.
//
// The game's blocking calls stay blocking: a pause or a key wait hands the browser its event loop
// (Emscripten's Asyncify) and the game goes on where it stopped. The page's side lives in page/*.js.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "console/console.h"

class WebConsole : public Console {
public:
    WebConsole();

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
    bool break_requested() override;
    void clear_break() override;

private:
    // The instant on the game's clock that the game has reached: a run of pauses and tones follows the
    // schedule to the millisecond, whatever the browser's timers add; a key wait starts a new run.
    double instant();
    void take_page_keys();

    std::deque<std::uint8_t> keys_;
    std::array<std::uint8_t, TextScreen::rows * TextScreen::max_columns * 4> cells_{};
    double schedule_ms_ = 0;
    bool on_schedule_ = false;
    bool cursor_visible_ = false;
    std::uint64_t shown_version_ = ~std::uint64_t{0};
};
