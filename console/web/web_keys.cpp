#include "console/web/web_keys.h"

#include <cstdint>

#include "console/cp437.h"
#include "console/pc_keys.h"

namespace web_keys {

namespace {

std::string extended(std::uint8_t scan_code) {
    if (scan_code == 0) return {};
    return std::string{'\0', static_cast<char>(scan_code)};
}

// The one modifier that picks a function key's scan codes; several at once make no PC key.
bool single_modifier(int modifiers, pc_keys::Modifier& modifier) {
    switch (modifiers & (shift | ctrl | alt)) {
    case 0: modifier = pc_keys::Modifier::none; return true;
    case shift: modifier = pc_keys::Modifier::shift; return true;
    case ctrl: modifier = pc_keys::Modifier::ctrl; return true;
    case alt: modifier = pc_keys::Modifier::alt; return true;
    default: return false;
    }
}

std::string named_key(std::string_view key, int modifiers) {
    if (key == "Enter") return "\r";
    if (key == "Backspace") return "\b";
    if (key == "Escape") return "\x1b";
    if (key == "Tab") return modifiers & shift ? extended(pc_keys::shift_tab) : "\t";
    if (key == "Clear") return extended(pc_keys::keypad_centre);
    for (const pc_keys::EditingKey& k : pc_keys::editing_keys) {
        if (k.name != key) continue;
        if (modifiers & ctrl) return extended(k.ctrl);
        if (modifiers & alt) return extended(k.alt);
        return extended(k.plain);
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char d : key.substr(1)) {
            if (d < '0' || d > '9') return {};
            n = n * 10 + (d - '0');
        }
        pc_keys::Modifier modifier{};
        if (!single_modifier(modifiers, modifier)) return {};
        return extended(pc_keys::function_key(n, modifier));
    }
    return {};
}

}  // namespace

std::string bytes_of(std::string_view key, int modifiers) {
    std::size_t i = 0;
    char32_t c = key.empty() ? 0 : cp437::decode_utf8(key, i);
    if (key.empty() || i != key.size()) return named_key(key, modifiers);

    // AltGr comes as Ctrl and Alt together: what it types is a plain character.
    if ((modifiers & (ctrl | alt)) == (ctrl | alt)) modifiers &= ~(ctrl | alt);
    if (modifiers & alt) return extended(pc_keys::alt_key(c));
    if (modifiers & ctrl) {
        // Ctrl with a letter or one of [ \ ] ^ _ is its control byte, as a terminal sends it. Ctrl+V is the
        // browser's paste, and Ctrl+Z, the terminal's suspend, reaches no game there either.
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c == 'c' || c == 'v' || c == 'z') return {};
        if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
        if (c >= '[' && c <= '_') return std::string(1, static_cast<char>(c - '@'));
        return {};
    }
    if (c < 128) return c >= 32 ? std::string(1, static_cast<char>(c)) : std::string{};
    int byte = cp437::byte_of(c);
    if (byte < 128) return {};
    return std::string(1, static_cast<char>(byte));
}

}  // namespace web_keys
