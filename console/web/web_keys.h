// Turns a key event of the browser into the PC's key bytes, as the terminal's key decoder does for what a
// terminal sends: a character as its code page 437 byte, a key without a character (function, cursor and
// Alt keys) as 0 followed by its scan code. It is pure: the native tests check it beside the decoder.
#pragma once

#include <string>
#include <string_view>

namespace web_keys {

// The modifier bits the page sends with each key.
enum : int { shift = 1, ctrl = 2, alt = 4 };

// `key` is the event's `key` (a character, or a name such as "ArrowUp" or "F5"). Ctrl+C is not a key but
// the break, which the page handles itself; a key the PC does not have gives no bytes.
std::string bytes_of(std::string_view key, int modifiers);

}  // namespace web_keys
