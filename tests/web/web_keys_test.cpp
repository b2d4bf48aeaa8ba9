// The web console's key map gives the game the same bytes as the terminal's key decoder gives for the same
// key: each case names the key as a browser does and as a terminal sends it.
#include <curses.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "console/terminal/key_decoder.h"
#include "console/web/web_keys.h"

namespace {

using web_keys::alt;
using web_keys::ctrl;
using web_keys::shift;

struct KeyCase {
    const char* name;
    std::string_view browser_key;
    int modifiers;
    std::function<void(KeyDecoder&)> terminal;
};

std::function<void(KeyDecoder&)> chars(std::u32string sent) {
    return [sent](KeyDecoder& d) {
        for (char32_t c : sent) d.feed_char(c);
    };
}

std::function<void(KeyDecoder&)> code(int key_code, std::string_view key_name = "") {
    return [key_code, key_name](KeyDecoder& d) { d.feed_code(key_code, key_name); };
}

std::string decoded(const std::function<void(KeyDecoder&)>& feed) {
    KeyDecoder decoder;
    feed(decoder);
    decoder.end_of_input();
    return std::string(decoder.keys().begin(), decoder.keys().end());
}

TEST(WebKeys, GiveTheBytesOfTheTerminalsDecoder) {
    const KeyCase cases[] = {
        {"letter", "k", 0, chars(U"k")},
        {"digit", "9", 0, chars(U"9")},
        {"Finnish letter", "ä", 0, chars(U"ä")},
        {"capital Finnish letter", "Ö", shift, chars(U"Ö")},
        {"Enter", "Enter", 0, chars(U"\r")},
        {"Backspace", "Backspace", 0, chars(U"\x7f")},
        {"Esc", "Escape", 0, chars(U"\x1b")},
        {"Alt+letter", "x", alt, chars(U"\x1bx")},
        {"Alt+digit", "5", alt, chars(U"\x1b" U"5")},
        {"Ctrl+letter", "a", ctrl, chars(U"\x01")},
        {"Ctrl+S, which is no flow control", "s", ctrl, chars(U"\x13")},
        {"Ctrl+backslash, which is no quit", "\\", ctrl, chars(U"\x1c")},
        {"AltGr character", "@", ctrl | alt, chars(U"@")},
        {"Up", "ArrowUp", 0, code(KEY_UP)},
        {"Left", "ArrowLeft", 0, code(KEY_LEFT)},
        {"Page Down", "PageDown", 0, code(KEY_NPAGE)},
        {"Insert", "Insert", 0, code(KEY_IC)},
        {"Ctrl+Up", "ArrowUp", ctrl, code(600, "kUP5")},
        {"Alt+Delete", "Delete", alt, code(601, "kDC3")},
        {"keypad centre", "Clear", 0, code(KEY_B2)},
        {"Shift+Tab", "Tab", shift, code(KEY_BTAB)},
        {"F1", "F1", 0, code(KEY_F(1))},
        {"F10", "F10", 0, code(KEY_F(10))},
        {"F12", "F12", 0, code(KEY_F(12))},
        {"Shift+F3", "F3", shift, code(KEY_F(15))},
        {"Ctrl+F5", "F5", ctrl, code(KEY_F(29))},
        {"Alt+F11", "F11", alt, code(KEY_F(59))},
        {"a character with no glyph", "€", 0, chars(U"€")},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(web_keys::bytes_of(c.browser_key, c.modifiers), decoded(c.terminal)) << c.name;
    }
}

TEST(WebKeys, GiveNothingForKeysThePcDoesNotHave) {
    // Ctrl+C is the break, which the page handles; Ctrl+V is the browser's paste, and a paste is not keys;
    // Ctrl+Z suspends a terminal's game and nothing in a browser.
    for (auto [key, modifiers] : {std::pair<std::string_view, int>{"c", ctrl}, {"v", ctrl}, {"z", ctrl}, {"Shift", shift},
                                  {"F3", ctrl | shift}, {"F13", 0}, {"Fn", 0}, {"[", alt}, {"Dead", 0}})
        EXPECT_EQ(web_keys::bytes_of(key, modifiers), "") << key << " " << modifiers;
}

}  // namespace
