/*
 * Joins file, field and message with ": ", leaving out an empty field with its separator.
 */
#include "scenes/content/ContentError.h"

namespace strike {

std::string ContentError::toString() const {
    std::string text = file;
    if (!field.empty()) {
        text += ": ";
        text += field;
    }
    text += ": ";
    text += message;
    return text;
}

} // namespace strike
