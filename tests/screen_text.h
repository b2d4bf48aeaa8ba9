// How the tests read a screen: rows as UTF-8 text, the way an expected screen is written in a test.
#pragma once

#include <string>

#include "console/text_screen.h"

// Rows `first` to `last`, trailing blanks dropped, each ended by a newline.
inline std::string screen_rows(const TextScreen& screen, int first, int last) {
    std::string out;
    for (int r = first; r <= last; ++r) {
        std::string row = screen.row_text(r);
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}
