#pragma once
// JsonObjectReader: reads the fields of one JSON object into a record. Every field the code asks
// for, present or not, counts as known; finish() then reports each other field of the object as
// unknown (a typo), naming the closest known field. A value that is not an object is reported
// once at construction and every read then does nothing.

#include "scenes/content/JsonValueReading.h"

#include <string>
#include <string_view>
#include <vector>

namespace strike {

enum class Need { Required, Optional };

// Each read spells out the field's path only when it has a problem to report.
class JsonObjectReader {
public:
    JsonObjectReader(FileErrors& errors, const Json& value, std::string path);

    bool isObject() const { return object_ != nullptr; }
    const std::string& path() const { return path_; }
    std::string pathOf(std::string_view key) const { return fieldPath(path_, key); }
    FileErrors& errors() { return errors_; }

    // The field's value, or null when absent (reported as missing when required) or when this
    // is not an object. `expectation` completes "missing required field (expected …)".
    const Json* take(std::string_view key, Need need, std::string_view expectation);

    bool readInt(std::string_view key, Need need, int& out, Bounds bounds = kAnyNumber);
    bool readFloat(std::string_view key, Need need, float& out, Bounds bounds = kAnyNumber);
    bool readBool(std::string_view key, Need need, bool& out);
    bool readString(std::string_view key, Need need, std::string& out, bool nonEmpty = false);
    bool readVec3(std::string_view key, Need need, glm::vec3& out, Bounds bounds = kAnyNumber);
    bool readStringList(std::string_view key, Need need, std::vector<std::string>& out);

    template <class E>
    bool readEnum(std::string_view key, Need need, std::span<const EnumName<E>> names, E& out) {
        const Json* value = takeField(key, need, [names] { return expectedEnumText(names); });
        if (!value) return false;
        if (value->is_string())
            if (const auto parsed = valueOf(names, value->get_ref<const std::string&>())) {
                out = *parsed;
                return true;
            }
        return strike::readEnum(errors_, *value, pathOf(key), names, out);
    }

    // An array of objects (or values): `readElement(const Json&, const std::string& path, T&)` runs
    // for each element; every element is kept, read or not, so indices stay those of the file.
    template <class T, class ReadElement>
    bool readList(std::string_view key, Need need, std::vector<T>& out, ReadElement&& readElement) {
        const Json* value = take(key, need, "an array");
        if (!value) return false;
        const std::string listPath = pathOf(key);
        if (!value->is_array()) {
            errors_.report(listPath, expectedButFound("an array", *value));
            return false;
        }
        out.assign(value->size(), T{});
        for (std::size_t i = 0; i < value->size(); ++i)
            readElement((*value)[i], indexPath(listPath, i), out[i]);
        return true;
    }

    // Reports every field that no read asked for. Call once, after the last read.
    void finish();

private:
    // The text of what a field must hold, for its bounds; built only when the field is missing.
    using Expectation = std::string (*)(Bounds);
    const Json* takeField(std::string_view key, Need need, Expectation expectation, Bounds bounds);
    // The shared part of every read: `expectation()` runs only for a required field that is missing.
    template <class MakeExpectation>
    const Json* takeField(std::string_view key, Need need, MakeExpectation&& expectation) {
        known_.emplace_back(key);
        if (!object_) return nullptr;
        if (auto found = object_->find(key); found != object_->end()) return &*found;
        if (need == Need::Required)
            errors_.report(pathOf(key), "missing required field (expected " + expectation() + ")");
        return nullptr;
    }

    FileErrors& errors_;
    const Json* object_ = nullptr;
    std::string path_;
    std::vector<std::string> known_;
};

// The candidate closest to `name` when it is a likely typo of it (a few letters off, or cut short),
// else null.
const std::string* closestName(std::string_view name, const std::vector<std::string>& candidates);

// "unknown field (did you mean "position"?)" or "unknown field (expected one of: a, b)".
std::string unknownFieldMessage(std::string_view field, const std::vector<std::string>& known);

} // namespace strike
