// Turns what ncurses reads from the keyboard into the PC's key bytes: a character as its code page 437
// byte, and a key without a character (function, cursor and Alt keys) as 0 followed by its scan code.
//
// ncurses already decodes the escape sequences its terminal description knows. What is left over comes as
// a plain ESC and the rest of the sequence; the decoder swallows such a sequence whole, so that an unknown
// key never reaches the game as a burst of stray characters. It is pure: tests feed it directly.
//
// Text pasted into a terminal in bracketed paste mode comes between ESC [200~ and ESC [201~; all of it is
// dropped. A paste is not typing, and at the menu every character of it would cost a beep.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

struct _win_st;  // ncurses' WINDOW

class KeyDecoder {
public:
    // A character from wget_wch (OK).
    void feed_char(char32_t c);
    // A key code from wget_wch (KEY_CODE_YES); `name` is its keyname(), which identifies the keys with
    // modifiers that ncurses numbers at run time ("kUP5" is Ctrl+Up).
    void feed_code(int code, std::string_view name);
    // No more input is waiting: a lone ESC was the Esc key, an ESC and a letter was Alt with that letter.
    void end_of_input();

    // Reads everything ncurses has waiting on `window` (in nodelay mode) and decodes it. Returns true
    // when the terminal was resized meanwhile (KEY_RESIZE).
    bool read_from(_win_st* window);

    // True once byte 3 (Ctrl+C) has come through, where the terminal does not turn it into SIGINT.
    bool take_break() {
        bool b = break_seen_;
        break_seen_ = false;
        return b;
    }

    std::deque<std::uint8_t>& keys() { return keys_; }

private:
    enum class State { plain, after_escape, control_sequence, single_shift, paste };
    void emit(std::uint8_t byte) { keys_.push_back(byte); }
    void emit_extended(std::uint8_t scan_code) {
        keys_.push_back(0);
        keys_.push_back(scan_code);
    }
    void alt_key(char32_t c);

    std::deque<std::uint8_t> keys_;  // unbounded: a flood of keys during a long pause loses none
    State state_ = State::plain;
    int parameter_ = 0;       // of the control sequence being read: 200 starts a paste
    int paste_end_seen_ = 0;  // bytes of the paste's end marker matched so far
    bool break_seen_ = false;
};
