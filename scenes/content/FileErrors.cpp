/*
 * Spells out JSON paths one step at a time, returning a new string so that a reader can extend its
 * parent's path without altering it.
 */
#include "scenes/content/FileErrors.h"

namespace strike {

std::string fieldPath(std::string_view parent, std::string_view key) {
    std::string path(parent);
    if (!path.empty()) path += '.';
    path += key;
    return path;
}

std::string indexPath(std::string_view parent, std::size_t index) {
    std::string path(parent);
    path += '[';
    path += std::to_string(index);
    path += ']';
    return path;
}

} // namespace strike
