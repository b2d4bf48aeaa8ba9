#include "console/terminal/terminal_console.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

// Placeholder until the terminal is drawn with ncursesw.
TerminalConsole::TerminalConsole() = default;
TerminalConsole::~TerminalConsole() = default;
void TerminalConsole::present() {}
void TerminalConsole::wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
bool TerminalConsole::has_key() { return false; }
std::uint8_t TerminalConsole::take_key() { return static_cast<std::uint8_t>(std::getchar()); }
void TerminalConsole::discard_keys() {}
void TerminalConsole::start_tone(int) {}
void TerminalConsole::stop_tone() {}
ClockReading TerminalConsole::clock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, 0};
}
bool TerminalConsole::break_requested() { return false; }
void TerminalConsole::clear_break() {}
