// The PC keyboard's scan codes for the keys that have no character: what the game reads after a 0 byte.
// Both the terminal's key decoder and the web console's key map take them from here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc_keys {

// Two keys of their own: Shift+Tab and the keypad's centre key (5 with Num Lock off).
inline constexpr std::uint8_t shift_tab = 15;
inline constexpr std::uint8_t keypad_centre = 76;

// Alt with a letter, 'a' to 'z'.
inline constexpr std::array<std::uint8_t, 26> alt_letter = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Alt with a letter, a digit, '-' or '='; 0 where the PC has no such key.
constexpr std::uint8_t alt_key(char32_t c) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 'a' && c <= 'z') return alt_letter[c - 'a'];
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
    if (c == '0') return 129;
    if (c == '-') return 130;
    if (c == '=') return 131;
    return 0;
}

enum class Modifier { none, shift, ctrl, alt };

// F1-F10 and then F11, F12, plain and with one modifier.
struct FunctionKeys {
    Modifier modifier;
    std::uint8_t f1, f11;
};
inline constexpr std::array<FunctionKeys, 4> function_keys = {
    {{Modifier::none, 59, 133}, {Modifier::shift, 84, 135}, {Modifier::ctrl, 94, 137}, {Modifier::alt, 104, 139}}};

// F`n` (1-12) with `modifier`; 0 for any other n.
constexpr std::uint8_t function_key(int n, Modifier modifier) {
    for (const FunctionKeys& g : function_keys) {
        if (g.modifier != modifier) continue;
        if (n >= 1 && n <= 10) return static_cast<std::uint8_t>(g.f1 + (n - 1));
        if (n == 11 || n == 12) return static_cast<std::uint8_t>(g.f11 + (n - 11));
    }
    return 0;
}

// The cursor and editing keys, plain, with Ctrl and with Alt; named as a browser names them, and by the
// stem of the terminal description's names for them with a modifier (kUP5 is Ctrl+Up, kUP3 Alt+Up).
struct EditingKey {
    std::string_view name;
    std::string_view terminfo;
    std::uint8_t plain, ctrl, alt;
};
inline constexpr std::array<EditingKey, 10> editing_keys = {{
    {"ArrowUp", "kUP", 72, 141, 152},
    {"ArrowDown", "kDN", 80, 145, 160},
    {"ArrowLeft", "kLFT", 75, 115, 155},
    {"ArrowRight", "kRIT", 77, 116, 157},
    {"Home", "kHOM", 71, 119, 151},
    {"End", "kEND", 79, 117, 159},
    {"PageUp", "kPRV", 73, 132, 153},
    {"PageDown", "kNXT", 81, 118, 161},
    {"Insert", "kIC", 82, 146, 162},
    {"Delete", "kDC", 83, 147, 163},
}};

// The editing key whose terminal description stem is `terminfo`, or null.
constexpr const EditingKey* editing_key(std::string_view terminfo) {
    for (const EditingKey& k : editing_keys)
        if (k.terminfo == terminfo) return &k;
    return nullptr;
}

}  // namespace pc_keys
