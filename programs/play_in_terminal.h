// What both programs do: play the game in this terminal at their tempo.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/run_time_error.h"
#include "console/terminal/terminal_console.h"
#include "core/main_loop.h"

// The run-time error report says nothing a player can act on when the reason is only that no game was
// ever started here: one more line, on standard error, says what to do.
inline void explain_missing_life_file(const char* play_command) {
    if (access("Live.dat", F_OK) == 0) return;
    std::string here = "this directory";
    if (char* cwd = getcwd(nullptr, 0)) {
        here = cwd;
        free(cwd);
    }
    std::fprintf(stderr,
                 "dinopet: there is no Live.dat in %s; start a first game with %s, or here with "
                 "printf 'Ded\\r\\n' > Live.dat\n",
                 here.c_str(), play_command);
}

inline int play_in_terminal(const TempoProfile& tempo, const char* play_command) {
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
    if (end.code == io_error::file_not_found) explain_missing_life_file(play_command);
    return end.code;
}
