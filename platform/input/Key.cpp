/*
 * Turns a Key into its printable name by indexing a table with the enum value.
 */
#include "platform/input/Key.h"

#include <array>

namespace strike {

std::string_view keyName(Key key) {
    // Entries must follow the order of the enum: Num1 has value 27 and reads names[27]. A missing
    // entry would still compile, leaving an empty name at the end.
    static constexpr std::array<std::string_view, kKeyCount> names = {
        "A",         "B",       "C",        "D",    "E",         "F",         "G",          "H",
        "I",         "J",       "K",        "L",    "M",         "N",         "O",          "P",
        "Q",         "R",       "S",        "T",    "U",         "V",         "W",          "X",
        "Y",         "Z",       "Num0",     "Num1", "Num2",      "Num3",      "Num4",       "Num5",
        "Num6",      "Num7",    "Num8",     "Num9", "Up",        "Down",      "Left",       "Right",
        "Space",     "Enter",   "Escape",   "Tab",  "Backspace", "LeftShift", "RightShift", "LeftCtrl",
        "RightCtrl", "LeftAlt", "RightAlt", "F1",   "F2",        "F3",        "F4",         "F5",
        "F6",        "F7",      "F8",       "F9",   "F10",       "F11",       "F12"};
    std::size_t i = keyIndex(key);
    // Key::Count is 63, the size of the table, so it gives "?" as well.
    return i < names.size() ? names[i] : std::string_view("?");
}

} // namespace strike
