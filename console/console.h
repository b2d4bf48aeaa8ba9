// The seam between the game and the machine: a text screen, a keyboard, a speaker, a clock, random
// numbers, file status and program exit. Everything the game shows, hears and reads passes through here.
//
// The screen operations all act on the one TextScreen. A realisation (the terminal, or the headless console
// of the tests) supplies only what a real machine has to: showing the model, waiting, keys, tones and the time.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "console/random.h"
#include "console/text_screen.h"

// Thrown by exit_program and by a failed check_io; main (or a test) catches it. `report` is what goes to
// standard output once the terminal is restored: the run-time error line, or nothing.
struct ProgramExit {
    int code = 0;
    std::string report;
};

class Console {
public:
    explicit Console(Colours startup = {}) : screen_(startup) {}
    virtual ~Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Screen.
    void text_mode(int mode);
    void text_color(int colour);
    void text_background(int colour);
    void clear_screen();
    void goto_xy(int column, int row);
    void write_text(std::string_view bytes);
    void write_line();

    // Time and sound.
    void delay_ms(int ms);
    void tone(int hz);
    void tone_off();

    // Keyboard.
    bool key_pressed();
    std::uint8_t read_key();
    void read_line();

    // Random numbers and the clock.
    void reseed();
    int random_below(int n);
    ClockReading read_clock();

    // Ends the program; the screen stays as it is.
    [[noreturn]] void exit_program(int code);

    // File status: file operations record their outcome (0, or an io_error number); check_io ends the
    // program with the run-time error report when the last one failed.
    void set_io_status(int error) { io_status_ = error; }
    void check_io(std::source_location where = std::source_location::current());

    const TextScreen& screen() const { return screen_; }
    RandomGenerator& random() { return random_; }

protected:
    // Shows the model to the player. Called whenever the game could be seen waiting.
    virtual void present() = 0;
    // Blocks about `ms` milliseconds; keys typed meanwhile stay queued.
    virtual void wait(int ms) = 0;
    virtual bool has_key() = 0;
    // The next byte of the keyboard queue, waiting for one if need be.
    virtual std::uint8_t take_key() = 0;
    virtual void discard_keys() = 0;
    virtual void start_tone(int hz) = 0;
    virtual void stop_tone() = 0;
    virtual ClockReading clock() = 0;
    virtual void show_cursor(bool /*visible*/) {}
    virtual void ring_bell() {}
    // True once Ctrl+Break has been pressed; the console acts on it at its next operation.
    virtual bool break_requested() = 0;
    virtual void clear_break() = 0;

private:
    // Ctrl+Break: the queue is emptied, "^C" and a line end appear at the cursor, and the program ends.
    void check_break();

    TextScreen screen_;
    RandomGenerator random_;
    int io_status_ = 0;
    bool tone_on_ = false;
};
