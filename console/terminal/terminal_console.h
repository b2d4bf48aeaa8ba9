// The real game's console: the text screen drawn in a terminal with ncursesw, tones through the speaker.
#pragma once

#include "console/console.h"

class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;

protected:
    void present() override;
    void wait(int ms) override;
    bool has_key() override;
    std::uint8_t take_key() override;
    void discard_keys() override;
    void start_tone(int hz) override;
    void stop_tone() override;
    ClockReading clock() override;
    bool break_requested() override;
    void clear_break() override;
};
