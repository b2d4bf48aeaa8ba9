/*
 * Runs the console on simulated time: nothing sleeps, and the clock moves only when a pause is
 * taken or a key is waited for. Scripted keys sit in a queue ordered by due time and count as
 * typed once the clock reaches them. Tones, the time of day and a scripted break are measured on
 * that same clock.
 */
#include "console/headless_console.h"

#include <algorithm>

namespace {
constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
}

HeadlessConsole::HeadlessConsole(Colours startup) : Console(startup) { set_time_of_day(12, 0, 0); }

void HeadlessConsole::set_time_of_day(int hours, int minutes, int seconds, int hundredths) {
    std::int64_t wanted = ((hours * 60LL + minutes) * 60 + seconds) * 1000 + hundredths * 10;
    // The remainder of a negative difference is negative, so a day is added and reduced again: 13
    // hours into a run, asking for 12:00 gives -1 h, stored as 23 h.
    day_start_offset_ms_ = ((wanted - now_ms_) % day_ms + day_ms) % day_ms;
}

void HeadlessConsole::press_at(std::int64_t ms, std::string_view keys) {
    if (keys_.empty() || keys_.back().due_ms <= ms) {
        // Scripts mostly type in time order: the keys go at the end.
        for (char c : keys) keys_.push_back({ms, static_cast<std::uint8_t>(c)});
        last_input_ms_ = std::max(last_input_ms_, ms);
        return;
    }
    // Lands after keys already due at `ms`, so equal times keep their scripted order and the queue
    // stays sorted for has_key and take_key.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), ms,
                                  [](std::int64_t due, const ScriptedKey& k) { return due < k.due_ms; });
    std::vector<ScriptedKey> added;
    for (char c : keys) added.push_back({ms, static_cast<std::uint8_t>(c)});
    keys_.insert(after, added.begin(), added.end());
    last_input_ms_ = std::max(last_input_ms_, ms);
}

void HeadlessConsole::press_break_at(std::int64_t ms) { break_at_ms_ = ms; }

std::size_t HeadlessConsole::keys_waiting() const {
    return static_cast<std::size_t>(
        std::count_if(keys_.begin(), keys_.end(), [this](const ScriptedKey& k) { return k.due_ms <= now_ms_; }));
}

void HeadlessConsole::wait(int ms) {
    // A queued key or a break still ahead keeps a polling loop alive, however long it idles.
    if (keys_.empty() && break_at_ms_ < now_ms_ && now_ms_ - last_input_ms_ > idle_limit_ms_) throw OutOfInput();
    now_ms_ += ms;
    paused_ms_ += ms;
}

bool HeadlessConsole::has_key() { return !keys_.empty() && keys_.front().due_ms <= now_ms_; }

std::uint8_t HeadlessConsole::take_key() {
    if (keys_.empty()) {
        // A Ctrl+Break still to come is the only thing that can end this wait.
        if (break_at_ms_ >= now_ms_) {
            now_ms_ = break_at_ms_;
            return 0;  // the console acts on the break before anyone sees this byte
        }
        throw OutOfInput();
    }
    ScriptedKey next = keys_.front();
    // The break wins only when strictly earlier; a key due at the same moment is taken first.
    if (break_at_ms_ >= now_ms_ && break_at_ms_ < next.due_ms) {
        now_ms_ = break_at_ms_;
        return 0;
    }
    keys_.pop_front();
    now_ms_ = std::max(now_ms_, next.due_ms);
    last_input_ms_ = now_ms_;
    return next.byte;
}

void HeadlessConsole::discard_keys() {
    std::erase_if(keys_, [this](const ScriptedKey& k) { return k.due_ms <= now_ms_; });
}

void HeadlessConsole::start_tone(int hz) {
    // Closing first means only the last record can be open, the one close_tone looks at.
    close_tone();
    tones_.push_back({now_ms_, hz, -1});
}

void HeadlessConsole::stop_tone() { close_tone(); }

void HeadlessConsole::close_tone() {
    if (!tones_.empty() && tones_.back().length_ms < 0) tones_.back().length_ms = now_ms_ - tones_.back().start_ms;
}

ClockReading HeadlessConsole::clock() {
    std::int64_t t = (now_ms_ + day_start_offset_ms_) % day_ms;
    return ClockReading{static_cast<int>(t / 3600000), static_cast<int>(t / 60000 % 60),
                        static_cast<int>(t / 1000 % 60), static_cast<int>(t / 10 % 100)};
}

// -1 means no break; once due, this stays true until clear_break.
bool HeadlessConsole::break_requested() { return break_at_ms_ >= 0 && break_at_ms_ <= now_ms_; }
