/*
 * Converts between UTF-8 text and screen bytes at run time, character by character, through the
 * glyph table.
 */
#include "console/cp437.h"

namespace cp437 {

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+2588 splits into 2, 0x16 and 0x08, giving E2 96 88.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string to_bytes(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // A malformed sequence decodes to U+FFFD, which has no glyph; a newline has none either.
        int b = byte_of(decode_utf8(utf8, i));
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

// Not an exact inverse of to_bytes: byte 0 comes back from there as 32, and 255 as '?'.
std::string to_utf8(std::string_view bytes) {
    std::string out;
    for (char b : bytes) append_utf8(out, unicode_of(static_cast<std::uint8_t>(b)));
    return out;
}

}  // namespace cp437
