// Frames as data: rows of screen bytes (UTF-8 art converted with _cp) drawn in one colour, and the one
// routine that draws them.
#pragma once

#include <string_view>
#include <vector>

#include "console/console.h"

// A row that writes nothing: the frame leaves that screen row as it is.
inline constexpr std::string_view no_row{};

struct Frame {
    // 0: the rows flow from the cursor, each written and ended with a line end. Otherwise row i is placed
    // at (column, top_row + i) with goto_xy, then written and ended with a line end.
    int column = 0;
    int top_row = 0;
    int colour = -1;  // -1 keeps the current text colour
    std::vector<std::string_view> rows;
};

inline void draw_frame(Console& console, const Frame& frame) {
    if (frame.colour >= 0) console.text_color(frame.colour);
    for (std::size_t i = 0; i < frame.rows.size(); ++i) {
        if (frame.rows[i].data() == nullptr) continue;
        if (frame.column > 0) console.goto_xy(frame.column, frame.top_row + static_cast<int>(i));
        console.write_text(frame.rows[i]);
        console.write_line();
    }
}
