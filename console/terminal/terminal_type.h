// What the terminal's description (terminfo, chosen by TERM) says about it, asked before ncurses takes the
// terminal over. Apart from the rest of the terminal console because <term.h> defines a macro for every
// capability name (lines, columns, bell, ...).
#pragma once

enum class TerminalType {
    usable,
    unknown,              // no description, or only a generic one
    cannot_place_cursor,  // dumb, or a printing (hardcopy) terminal: the picture would be a stream of rows
};

TerminalType terminal_type(int fd);
