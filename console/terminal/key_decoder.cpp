#include "console/terminal/key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "console/pc_keys.h"

namespace {

// Function keys as xterm's terminal description numbers them: F1-F12 plain, F13-F24 with Shift, F25-F36
// with Ctrl, F49-F60 with Alt. Each group maps to the PC's scan codes for F1-F10 and then F11, F12.
std::uint8_t function_key(int n) {
    using pc_keys::Modifier;
    constexpr std::array<std::pair<int, Modifier>, 4> groups = {
        {{1, Modifier::none}, {13, Modifier::shift}, {25, Modifier::ctrl}, {49, Modifier::alt}}};
    for (const auto& [first, modifier] : groups)
        if (n >= first && n < first + 12) return pc_keys::function_key(n - first + 1, modifier);
    return 0;
}

// Keys with modifiers that the terminal description names at run time: Ctrl (5) and Alt (3) with the
// cursor and editing keys.
std::uint8_t named_key(std::string_view name) {
    if (name.empty()) return 0;
    const pc_keys::EditingKey* key = pc_keys::editing_key(name.substr(0, name.size() - 1));
    if (key == nullptr) return 0;
    if (name.back() == '5') return key->ctrl;
    if (name.back() == '3') return key->alt;
    return 0;
}

std::uint8_t key_code(int code) {
    static constexpr std::pair<int, std::string_view> editing[] = {
        {KEY_UP, "kUP"},   {KEY_DOWN, "kDN"}, {KEY_LEFT, "kLFT"}, {KEY_RIGHT, "kRIT"}, {KEY_HOME, "kHOM"},
        {KEY_END, "kEND"}, {KEY_PPAGE, "kPRV"}, {KEY_NPAGE, "kNXT"}, {KEY_IC, "kIC"},    {KEY_DC, "kDC"},
    };
    for (const auto& [curses_code, terminfo] : editing)
        if (curses_code == code) return pc_keys::editing_key(terminfo)->plain;
    switch (code) {
    case KEY_B2: return pc_keys::keypad_centre;
    case KEY_BTAB: return pc_keys::shift_tab;
    default: break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(60)) return function_key(code - KEY_F(0));
    return 0;
}

}  // namespace

void KeyDecoder::alt_key(char32_t c) {
    // Alt with anything but a letter, a digit, '-' or '=' has no PC key: nothing arrives.
    if (std::uint8_t scan = pc_keys::alt_key(c); scan != 0) emit_extended(scan);
}

void KeyDecoder::feed_char(char32_t c) {
    switch (state_) {
    case State::paste: {
        static constexpr std::u32string_view end_marker = U"\x1b[201~";
        if (c == end_marker[static_cast<std::size_t>(paste_end_seen_)]) {
            if (++paste_end_seen_ == static_cast<int>(end_marker.size())) state_ = State::plain;
        } else {
            paste_end_seen_ = c == end_marker[0] ? 1 : 0;
        }
        return;
    }
    case State::after_escape:
        if (c == '[') {
            state_ = State::control_sequence;
            parameter_ = 0;
        } else if (c == 'O') {
            state_ = State::single_shift;
        } else if (c == 27) {
            emit(27);  // Esc pressed twice; the second may start something new
        } else {
            state_ = State::plain;
            alt_key(c);
        }
        return;
    case State::control_sequence:
        // Parameters and intermediates run up to a final byte in @ ... ~.
        if (c >= '0' && c <= '9') {
            parameter_ = std::min(parameter_ * 10 + static_cast<int>(c - '0'), 10000);
        } else if (c == '~' && parameter_ == 200) {
            state_ = State::paste;
            paste_end_seen_ = 0;
        } else if (c >= 0x40 && c <= 0x7E) {
            state_ = State::plain;
        } else {
            parameter_ = 10000;  // a second parameter or an intermediate: not the paste's start
        }
        return;
    case State::single_shift:
        state_ = State::plain;
        return;
    case State::plain: break;
    }
    switch (c) {
    case 27: state_ = State::after_escape; return;
    case 10:
    case 13: emit(13); return;  // Enter, whether the terminal sends CR or it was turned into LF
    case 8:
    case 127: emit(8); return;  // Backspace, which many terminals send as DEL
    case 3: break_seen_ = true; return;
    default: break;
    }
    if (c < 128) {
        emit(static_cast<std::uint8_t>(c));
        return;
    }
    int byte = cp437::byte_of(c);
    if (byte >= 128) emit(static_cast<std::uint8_t>(byte));
}

void KeyDecoder::feed_code(int code, std::string_view name) {
    if (state_ == State::paste) {
        paste_end_seen_ = 0;  // a key sequence that ncurses knows, inside the pasted text
        return;
    }
    if (state_ == State::after_escape) emit(27);
    state_ = State::plain;
    if (code == KEY_ENTER) {
        emit(13);
    } else if (code == KEY_BACKSPACE) {
        emit(8);
    } else if (std::uint8_t scan = key_code(code); scan != 0) {
        emit_extended(scan);
    } else if (std::uint8_t named = named_key(name); named != 0) {
        emit_extended(named);
    }
}

void KeyDecoder::end_of_input() {
    if (state_ == State::paste) return;  // a long paste arrives in many reads
    if (state_ == State::after_escape) emit(27);
    if (state_ == State::single_shift) emit_extended(pc_keys::alt_key('o'));  // it was Alt+O after all
    state_ = State::plain;
}

bool KeyDecoder::read_from(WINDOW* window) {
    bool resized = false;
    for (;;) {
        wint_t c = 0;
        int kind = wget_wch(window, &c);
        if (kind == ERR) break;
        if (kind != KEY_CODE_YES) {
            feed_char(static_cast<char32_t>(c));
        } else if (c == KEY_RESIZE) {
            resized = true;
        } else {
            const char* name = keyname(static_cast<int>(c));
            feed_code(static_cast<int>(c), name ? name : "");
        }
    }
    end_of_input();
    return resized;
}
