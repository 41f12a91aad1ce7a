/*
 * Reads the fields of one JSON object and reports missing and unknown ones. Each read goes through
 * takeField, which records the key as known and looks up the value; number, bool, string and
 * vector reads then try a quiet conversion, and pass a value that fails it to the strike function
 * of the same name together with its full path. finish has to follow the last read, because it
 * checks the object's keys against those recorded so far.
 */
#include "scenes/content/JsonObjectReader.h"

#include <algorithm>
#include <cctype>

namespace strike {
namespace {

// Edit distance, letters compared without case: "Position" and "postion" are both near "position".
std::size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough; it starts as the cost of building each prefix of b
    // from nothing.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's entry for j - 1, which the loop overwrites before the next
        // column needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // Cheapest of dropping a letter of a, adding one of b, or replacing one, which is free
            // when the letters match.
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

} // namespace

const std::string* closestName(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string* closest = nullptr;
    // The limit grows with the name: 8 letters give 3, so up to 2 edits pass; 12 letters give 5,
    // so up to 4 pass.
    std::size_t best = std::max<std::size_t>(2, name.size() / 3) + 1; // suggestions closer than this
    for (const std::string& candidate : candidates) {
        const std::size_t distance = editDistance(name, candidate);
        // Strictly less, so on a tie the earlier candidate stays.
        if (distance < best) {
            best = distance;
            closest = &candidate;
        }
    }
    if (closest) return closest;
    // A cut-short or run-on name ("showHint" for "showHintMenu") is a typo too.
    std::size_t shortest = std::string::npos;
    for (const std::string& candidate : candidates) {
        const std::size_t common = std::min(name.size(), candidate.size());
        // Shared starts under four letters are too weak a hint. "showHint" is 4 edits from
        // "showHintMenu", over its limit, but their first 8 letters agree, so it matches here with
        // 4 extra.
        if (common < 4 ||
            editDistance(name.substr(0, common), std::string_view(candidate).substr(0, common)) != 0)
            continue;
        const std::size_t extra = std::max(name.size(), candidate.size()) - common;
        if (extra < shortest) {
            shortest = extra;
            closest = &candidate;
        }
    }
    return closest;
}

std::string unknownFieldMessage(std::string_view field, const std::vector<std::string>& known) {
    // Without a likely match the message lists the known fields in the order they were asked for.
    if (const std::string* closest = closestName(field, known))
        return "unknown field (did you mean \"" + *closest + "\"?)";
    std::string text = "unknown field (expected one of: ";
    for (std::size_t i = 0; i < known.size(); ++i)
        text += (i ? ", " : "") + known[i];
    return text + ")";
}

JsonObjectReader::JsonObjectReader(FileErrors& errors, const Json& value, std::string path)
    : errors_(errors), path_(std::move(path)) {
    if (value.is_object()) {
        // Only a pointer is kept, so the JSON value must outlive this reader.
        object_ = &value;
    } else {
        errors_.report(path_, expectedButFound("an object", value));
    }
}

const Json* JsonObjectReader::take(std::string_view key, Need need, std::string_view expectation) {
    // The text is copied into a string only if the field turns out to be missing.
    return takeField(key, need, [expectation] { return std::string(expectation); });
}

const Json* JsonObjectReader::takeField(std::string_view key, Need need, Expectation expectation,
                                        Bounds bounds) {
    return takeField(key, need, [expectation, bounds] { return expectation(bounds); });
}

bool JsonObjectReader::readInt(std::string_view key, Need need, int& out, Bounds bounds) {
    const Json* value = takeField(key, need, expectedIntText, bounds);
    if (!value) return false;
    if (const std::optional<int> read = intWithin(*value, bounds)) {
        out = *read;
        return true;
    }
    // Reached only when the quiet conversion gave nothing, so the path string is not built for
    // good values.
    return strike::readInt(errors_, *value, pathOf(key), out, bounds);
}

bool JsonObjectReader::readFloat(std::string_view key, Need need, float& out, Bounds bounds) {
    const Json* value = takeField(key, need, expectedFloatText, bounds);
    if (!value) return false;
    if (const std::optional<float> read = floatWithin(*value, bounds)) {
        out = *read;
        return true;
    }
    return strike::readFloat(errors_, *value, pathOf(key), out, bounds);
}

bool JsonObjectReader::readBool(std::string_view key, Need need, bool& out) {
    const Json* value = take(key, need, "true or false");
    if (!value) return false;
    if (const std::optional<bool> read = boolWithin(*value)) {
        out = *read;
        return true;
    }
    return strike::readBool(errors_, *value, pathOf(key), out);
}

bool JsonObjectReader::readString(std::string_view key, Need need, std::string& out, bool nonEmpty) {
    const Json* value = take(key, need, nonEmpty ? "a non-empty string" : "a string");
    if (!value) return false;
    if (const std::string* read = stringWithin(*value, nonEmpty)) {
        out = *read;
        return true;
    }
    return strike::readString(errors_, *value, pathOf(key), out, nonEmpty);
}

bool JsonObjectReader::readVec3(std::string_view key, Need need, glm::vec3& out, Bounds bounds) {
    const Json* value = takeField(key, need, expectedVec3Text, bounds);
    if (!value) return false;
    if (const std::optional<glm::vec3> read = vec3Within(*value, bounds)) {
        out = *read;
        return true;
    }
    return strike::readVec3(errors_, *value, pathOf(key), out, bounds);
}

bool JsonObjectReader::readStringList(std::string_view key, Need need, std::vector<std::string>& out) {
    const Json* value = take(key, need, "an array of strings");
    // There is no quiet attempt here, so the path is built whenever the field is present.
    return value && strike::readStringList(errors_, *value, pathOf(key), out);
}

void JsonObjectReader::finish() {
    // A value that is not an object was already reported by the constructor.
    if (!object_) return;
    for (const auto& [key, value] : object_->items()) {
        if (std::find(known_.begin(), known_.end(), key) == known_.end())
            errors_.report(pathOf(key), unknownFieldMessage(key, known_));
    }
}

} // namespace strike
