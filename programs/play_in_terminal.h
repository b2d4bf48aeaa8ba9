// What both programs do: play the game in this terminal at their tempo.
#pragma once

#include <cstdio>

#include "console/terminal/terminal_console.h"
#include "core/main_loop.h"

inline int play_in_terminal(const TempoProfile& tempo) {
    ProgramExit end;
    try {
        TerminalConsole console;
        end = run_game(console, tempo);
    } catch (const NoTerminal& e) {  // run from a pipe or with an unknown TERM: nothing was drawn
        std::fprintf(stderr, "dinopet: %s\n", e.what());
        return 1;
    } catch (const ProgramExit& e) {  // SIGTERM, SIGHUP or SIGQUIT while the game ran
        end = e;
    }  // the terminal is restored here, so the report below is readable
    std::fputs(end.report.c_str(), stdout);
    std::fflush(stdout);
    return end.code;
}
