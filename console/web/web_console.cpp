#include "console/web/web_console.h"

#include <emscripten.h>

#include <ctime>
#include <string>

#include "console/web/web_keys.h"

// The page's side of each call is in page/console.js, as `Module.page`.
EM_JS(void, page_present, (const std::uint8_t* cells, int columns, int cursor_column, int cursor_row,
                           int cursor_visible), {
    Module.page.present(HEAPU8.subarray(cells, cells + 8000), columns, cursor_column, cursor_row, cursor_visible);
});
EM_JS(double, page_now, (), { return performance.now(); });
EM_ASYNC_JS(void, page_sleep_until, (double instant), { await Module.page.sleep_until(instant); });
EM_ASYNC_JS(void, page_wait_for_key, (), { await Module.page.wait_for_key(); });
// The next key event as its `key` into `name` (at most `size` bytes) and its modifier bits, or -1.
EM_JS(int, page_next_key, (char* name, int size), {
    const k = Module.page.next_key();
    if (!k) return -1;
    stringToUTF8(k.key, name, size);
    return k.modifiers;
});
EM_JS(void, page_discard_keys, (), { Module.page.discard_keys(); });
EM_JS(void, page_tone, (double instant, int hz), { Module.page.tone(instant, hz); });
EM_JS(int, page_break, (), { return Module.page.break_pressed ? 1 : 0; });
EM_JS(void, page_clear_break, (), { Module.page.break_pressed = false; });
EM_JS(void, page_clock_read, (), { Module.page.clock_read(); });

namespace {

// Past this far behind its schedule (a hidden tab's timers, a stop in the debugger) the game takes up
// the schedule from now rather than rushing through the pauses it missed.
constexpr double behind_limit_ms = 250;

}  // namespace

WebConsole::WebConsole() { page_discard_keys(); }

double WebConsole::instant() {
    double now = page_now();
    if (!on_schedule_ || now - schedule_ms_ > behind_limit_ms) {
        schedule_ms_ = now;
        on_schedule_ = true;
    }
    return schedule_ms_;
}

void WebConsole::present() {
    instant();
    if (screen().version() == shown_version_) return;
    shown_version_ = screen().version();
    std::size_t i = 0;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::max_columns; ++column) {
            const Cell& cell = screen().cell(column, row);
            cells_[i++] = cell.glyph;
            cells_[i++] = cell.foreground;
            cells_[i++] = cell.background;
            cells_[i++] = cell.blink ? 1 : 0;
        }
    }
    page_present(cells_.data(), screen().columns(), screen().cursor_column(), screen().cursor_row(),
                 cursor_visible_ ? 1 : 0);
}

void WebConsole::show_cursor(bool visible) {
    cursor_visible_ = visible;
    shown_version_ = ~std::uint64_t{0};  // the cursor is drawn with the picture
}

void WebConsole::wait(int ms) {
    schedule_ms_ = instant() + ms;
    page_sleep_until(schedule_ms_);
}

void WebConsole::take_page_keys() {
    char name[64];
    for (int modifiers; (modifiers = page_next_key(name, sizeof name)) >= 0;)
        for (char byte : web_keys::bytes_of(name, modifiers)) keys_.push_back(static_cast<std::uint8_t>(byte));
}

bool WebConsole::has_key() {
    take_page_keys();
    return !keys_.empty();
}

std::uint8_t WebConsole::take_key() {
    for (;;) {
        take_page_keys();
        if (!keys_.empty()) {
            std::uint8_t key = keys_.front();
            keys_.pop_front();
            on_schedule_ = false;  // the game waited on the player, not on its clock
            return key;
        }
        if (page_break()) return 0;  // the console ends the game as soon as this returns
        page_wait_for_key();
    }
}

void WebConsole::discard_keys() {
    page_discard_keys();
    keys_.clear();
}

void WebConsole::start_tone(int hz) { page_tone(instant(), hz); }

void WebConsole::stop_tone() { page_tone(instant(), 0); }

ClockReading WebConsole::clock() {
    page_clock_read();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

bool WebConsole::break_requested() { return page_break() != 0; }

void WebConsole::clear_break() { page_clear_break(); }
