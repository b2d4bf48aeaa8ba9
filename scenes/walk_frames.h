// The walking frames of the four age bands, drawn at the walk's column from their top row down. The baby's
// upright frame is also the hatched baby, and the special walks reuse the older bands' frames.
#pragma once

#include <array>
#include <string_view>

#include "console/cp437.h"

namespace walk_frames {

using std::string_view;

inline constexpr std::array<string_view, 5> baby_walk_a{  // leaning forward
    "▓█▀▀▀▀▀▀█▓"_cp,
    "▓█ ░█░█ █▓"_cp,
    " ▓█      █▓"_cp,
    "  ▀█  ◄▬► █▀"_cp,
    "   ▒▒▒▒▒▒▒▒"_cp,
};

inline constexpr std::array<string_view, 5> baby_walk_b{  // upright
    "▓█▀▀▀▀▀▀█▓"_cp,
    "▓█ ░█░█ █▓"_cp,
    "▓█      █▓"_cp,
    "▀█  ◄▬► █▀"_cp,
    " ▒▒▒▒▒▒▒▒"_cp,
};

inline constexpr std::array<string_view, 7> child_walk_a{  // feet together
    " ▓█▀▀▀▀▀▀▀▀█▓"_cp,
    " ▓█  ░█░█  █▓"_cp,
    " ▓█        █▓"_cp,
    "▀▀█  ◄▲▲►  █▀▀"_cp,
    "  █        █"_cp,
    "  ██████████"_cp,
    " ▒▒▒▒▒  ▒▒▒▒▒"_cp,
};

inline constexpr std::array<string_view, 7> child_walk_b{  // stepping
    " ▓█▀▀▀▀▀▀▀▀█▓"_cp,
    " ▓█  ░█░█  █▓"_cp,
    " ▓█        █▓"_cp,
    "▀▀█  ◄▲▲►  █▀▀"_cp,
    "  █        █"_cp,
    "   ██████████"_cp,
    "   ▒▒▒▒▒   ▒▒▒▒▒"_cp,
};

inline constexpr std::array<string_view, 7> child_leap_b{  // long stride
    " ▓█▀▀▀▀▀▀▀▀█▓"_cp,
    " ▓█  ░█░█  █▓"_cp,
    " ▓█        █▓"_cp,
    "▀▀██ ◄▲▲►  █▀▀"_cp,
    "   ██      ██"_cp,
    "    ██████████"_cp,
    "    ▒▒▒▒▒   ▒▒▒▒▒"_cp,
};

inline constexpr std::array<string_view, 9> youth_walk_a{  // side view facing right, legs together
    "   ██▀▀▀▀▄▄▄ "_cp,
    "  █        █ "_cp,
    "  █   █ ▀█▄▀ "_cp,
    "  █   █  █ "_cp,
    "   █   ▀ █ "_cp,
    "  █   █▄█ "_cp,
    "   █  █  "_cp,
    "   █ █   "_cp,
    "   ▒▒▒▒▒▒ "_cp,
};

inline constexpr std::array<string_view, 9> youth_walk_b{  // legs apart
    "     ██▀▀▀▀▄▄▄ "_cp,
    "    █        █ "_cp,
    "   █   █ ▀█▄▀ "_cp,
    "   █  █   █ "_cp,
    "    █  ▀  █ "_cp,
    "   █   █▄█ "_cp,
    "  █ █ █ █  "_cp,
    " █ █   █ █  "_cp,
    " ▒▒▒▒▒ ▒▒▒▒▒   "_cp,
};

inline constexpr std::array<string_view, 12> adult_walk_a{  // side view facing right, legs together
    "      ▄▀▀█▀▀▄▄ "_cp,
    "      ▀▄      ▀█ "_cp,
    "   █▀▀▀    █▀▀▀  "_cp,
    "  █    █    █ "_cp,
    "  █    █     █ "_cp,
    "  █     █    █ "_cp,
    "  █         █ "_cp,
    "   █    ▄▄▄▀  "_cp,
    "    █     █   "_cp,
    "     █   █    "_cp,
    "     █  █    "_cp,
    "     ▒▒▒▒▒▒▒  "_cp,
};

inline constexpr std::array<string_view, 12> adult_walk_b{  // legs apart
    "      ▄▀▀█▀▀▄▄ "_cp,
    "      ▀▄      ▀█ "_cp,
    "   █▀▀▀    █▀▀▀  "_cp,
    "  █    █    █ "_cp,
    "  █   █      █ "_cp,
    "  █  █       █ "_cp,
    "  █         █ "_cp,
    "   █    ▄▄▄▀  "_cp,
    "   █  █   █   "_cp,
    "  █  █ █  █ "_cp,
    " █  █   █  █"_cp,
    " ▒▒▒▒▒▒ ▒▒▒▒▒▒ "_cp,
};

}  // namespace walk_frames
