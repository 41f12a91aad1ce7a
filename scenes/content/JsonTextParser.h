#pragma once
// JsonTextParser: JSON text into a document, with the problems a plain parse hides or reports
// without a place: a key given twice in one object (the last value is kept) and a number beyond
// the range of a double are reported with their field and line, and parsing goes on after a
// repeated key so every one is found. A syntax error (or an out-of-range number) ends the parse
// with its line and column.

#include "scenes/content/FileErrors.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace strike {

class JsonTextParser {
public:
    // The document, or nothing when the text could not be parsed to its end; every problem found
    // goes to `errors`.
    static std::optional<nlohmann::json> parse(std::string_view text, FileErrors& errors);
};

} // namespace strike
