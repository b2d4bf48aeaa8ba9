// The console of the tests: a virtual clock that pauses advance at once, keys scripted now or at a virtual
// time, a log of the tones, and the screen open to assertions. A whole game runs in milliseconds.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

// The game waited for a key that no script will ever type.
struct OutOfInput : std::runtime_error {
    OutOfInput() : std::runtime_error("the game waits for a key that will never come") {}
};

struct ToneRecord {
    std::int64_t start_ms = 0;
    int hz = 0;
    std::int64_t length_ms = -1;  // -1 while still sounding

    bool operator==(const ToneRecord&) const = default;
};

class HeadlessConsole : public Console {
public:
    explicit HeadlessConsole(Colours startup = {});

    // The virtual clock: milliseconds since the console was made, and the time of day it shows now.
    std::int64_t now_ms() const { return now_ms_; }
    void set_time_of_day(int hours, int minutes, int seconds, int hundredths = 0);

    // Scripted keys, as the bytes read_key returns. `press` queues them now, `press_at` at a virtual time.
    void press(std::string_view keys) { press_at(now_ms_, keys); }
    void press_at(std::int64_t ms, std::string_view keys);
    void press_extended(std::uint8_t scan_code) { press(std::string{'\0', static_cast<char>(scan_code)}); }
    void press_break_at(std::int64_t ms);
    std::size_t keys_waiting() const;

    const std::vector<ToneRecord>& tones() const { return tones_; }
    int bells() const { return bells_; }
    // Milliseconds spent in pauses since the console was made (tones are pauses too).
    std::int64_t paused_ms() const { return paused_ms_; }
    bool cursor_visible() const { return cursor_visible_; }
    // A game that polls for keys that will never come (an idle loop, a clock screen) would run on forever
    // in virtual time; past this long without a key or a script, the console gives up with OutOfInput.
    void set_idle_limit_ms(std::int64_t ms) { idle_limit_ms_ = ms; }

    // A row of the screen as UTF-8, and a cell.
    std::string row(int r) const { return screen().row_text(r); }
    const Cell& cell(int column, int row) const { return screen().cell(column, row); }

protected:
    void present() override {}
    void wait(int ms) override;
    bool has_key() override;
    std::uint8_t take_key() override;
    void discard_keys() override;
    void start_tone(int hz) override;
    void stop_tone() override;
    ClockReading clock() override;
    void show_cursor(bool visible) override { cursor_visible_ = visible; }
    void ring_bell() override { ++bells_; }
    bool break_requested() override;
    void clear_break() override { break_at_ms_ = -1; }

private:
    struct ScriptedKey {
        std::int64_t due_ms;
        std::uint8_t byte;
    };
    void close_tone();

    std::int64_t now_ms_ = 0;
    std::int64_t day_start_offset_ms_ = 0;  // time of day at now_ms_ == 0
    std::int64_t paused_ms_ = 0;
    std::int64_t break_at_ms_ = -1;
    std::int64_t last_input_ms_ = 0;
    std::int64_t idle_limit_ms_ = 48LL * 60 * 60 * 1000;
    std::deque<ScriptedKey> keys_;  // ordered by due time
    std::vector<ToneRecord> tones_;
    int bells_ = 0;
    bool cursor_visible_ = false;
};
