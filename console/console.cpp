/*
 * Puts a break check in front of drawing, sound and input calls, then passes the work to screen_
 * or to hooks such as wait() and take_key() that a console can override. Drawing goes into
 * screen_; present() follows at a pause, a key test, a key read or an exit. Programs end by a
 * thrown ProgramExit, so a call that checks for a break may not return.
 */
#include "console/console.h"

#include "console/run_time_error.h"

void Console::check_break() {
    if (!break_requested()) return;
    // Cleared before the throw, so that later console calls do not exit again for the same
    // request.
    clear_break();
    discard_keys();
    screen_.write_text("^C");
    screen_.write_line();
    exit_program(255);
}

void Console::text_mode(int mode) {
    check_break();
    screen_.text_mode(mode);
}

void Console::text_color(int colour) {
    check_break();
    screen_.text_color(colour);
}

void Console::text_background(int colour) {
    check_break();
    screen_.text_background(colour);
}

void Console::clear_screen() {
    check_break();
    screen_.clear_screen();
}

void Console::goto_xy(int column, int row) {
    check_break();
    screen_.goto_xy(column, row);
}

void Console::write_text(std::string_view bytes) {
    check_break();
    for (int bells = screen_.write_text(bytes); bells > 0; --bells) ring_bell();
}

void Console::write_line() {
    check_break();
    screen_.write_line();
}

void Console::delay_ms(int ms) {
    check_break();
    present();
    // A pause of 0 still presents the picture but skips the wait.
    if (ms > 0) wait(ms);
    check_break();
}

void Console::tone(int hz) {
    check_break();
    // A lower pitch leaves a tone already sounding as it is.
    if (hz < 19) return;
    tone_on_ = true;
    start_tone(hz);
}

void Console::tone_off() {
    check_break();
    if (!tone_on_) return;
    tone_on_ = false;
    stop_tone();
}

bool Console::key_pressed() {
    check_break();
    present();
    return has_key();
}

std::uint8_t Console::read_key() {
    check_break();
    present();
    std::uint8_t key = take_key();
    // A break that came during the wait ends the program here, and the key is dropped.
    check_break();
    return key;
}

void Console::read_line() {
    // Like the PC's line input: echo, backspace erases, extended keys are ignored, Enter ends the line.
    constexpr int longest_line = 127;
    int typed = 0;
    show_cursor(true);
    for (;;) {
        std::uint8_t key = read_key();
        if (key == 13) break;
        if (key == 0) {
            read_key();  // the scan code of an extended key
        } else if (key == 8) {
            // Only the count of echoed characters is kept; at 0, backspace cannot erase text
            // written before the input.
            if (typed > 0) {
                --typed;
                write_text("\b \b");
            }
        } else if (key >= 32 && typed < longest_line) {
            ++typed;
            write_text(std::string_view(reinterpret_cast<const char*>(&key), 1));
        }
    }
    write_line();
    show_cursor(false);
}

void Console::reseed() { random_.reseed(read_clock()); }

int Console::random_below(int n) { return random_.random_below(n); }

ClockReading Console::read_clock() {
    check_break();
    return clock();
}

void Console::exit_program(int code) {
    if (tone_on_) {
        tone_on_ = false;
        stop_tone();
    }
    present();
    throw ProgramExit{code, {}};
}

void Console::check_io(std::source_location where) {
    int error = io_status_;
    // Reset before the throw, so one failure is reported once.
    io_status_ = 0;
    if (error == 0) return;
    if (tone_on_) {
        tone_on_ = false;
        stop_tone();
    }
    present();
    throw ProgramExit{error, run_time_error_report(error, where)};
}
