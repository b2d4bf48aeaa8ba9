#include "console/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

TerminalType terminal_type(int fd) {
    int status = 0;
    if (setupterm(nullptr, fd, &status) != OK) {
        // ncurses itself will not set up a printing terminal; it says so with status 1.
        return status == 1 ? TerminalType::cannot_place_cursor : TerminalType::unknown;
    }
    const char* cup = tigetstr("cup");
    bool placed = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && tigetflag("hc") <= 0;
    del_curterm(cur_term);
    return placed ? TerminalType::usable : TerminalType::cannot_place_cursor;
}
