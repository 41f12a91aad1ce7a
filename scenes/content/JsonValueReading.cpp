/*
 * Turns one JSON value at a time into a C++ value, or into an "expected …, found …" message. The
 * Within functions decide whether a value fits and return it or nothing. The read functions build
 * on them: they store the result on success, and only on failure work out the reason and report it
 * at the field's path, which keeps the output field unchanged when a value is refused. Nothing is
 * kept between calls.
 */
#include "scenes/content/JsonValueReading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace strike {
namespace {

constexpr std::size_t kQuotedStringLimit = 40; // longer found strings are cut in messages

std::string quotedString(const std::string& text) {
    if (text.size() <= kQuotedStringLimit) return Json(text).dump();
    return Json(text.substr(0, kQuotedStringLimit)).dump() + "…";
}

} // namespace

// 32 characters hold either form: a whole value below 1e15 takes at most 16 with its sign, the
// shortest form of a double at most 24. From 1e15 on the shortest form is used again, giving
// 1e+15.
std::string formatNumber(double value) {
    char buffer[32];
    // Whole numbers in full (100000, not 1e+05); the rest in their shortest exact form.
    const bool whole = std::abs(value) < 1e15 && value == std::trunc(value);
    auto [end, ec] = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

// Formatting as a float matters: widened to double, 0.1f would print as 0.10000000149011612. Whole
// values get no fixed form here, so 100000.f prints as 1e+05.
std::string formatNumber(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

std::string quotedText(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string formatPoint(const glm::vec3& point) {
    return "(" + formatNumber(point.x) + ", " + formatNumber(point.y) + ", " + formatNumber(point.z) + ")";
}

bool Bounds::contains(double value) const {
    if (minExclusive ? value <= min : value < min) return false;
    if (maxExclusive ? value >= max : value > max) return false;
    return true;
}

std::string Bounds::describe() const {
    const bool hasMin = std::isfinite(min);
    const bool hasMax = std::isfinite(max);
    // "from … to …" reads as including both ends, so a range with an exclusive end is spelled out
    // further down: between(0, 1) gives "from 0 to 1", above0AtMost(2) gives "greater than 0 and
    // of at most 2".
    if (hasMin && hasMax && !minExclusive && !maxExclusive)
        return "from " + formatNumber(min) + " to " + formatNumber(max);
    std::string text;
    if (hasMin) text = (minExclusive ? "greater than " : "of at least ") + formatNumber(min);
    if (hasMax) {
        if (!text.empty()) text += " and ";
        text += (maxExclusive ? "less than " : "of at most ") + formatNumber(max);
    }
    return text;
}

std::string describeJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return "a string (" + quotedString(value.get_ref<const std::string&>()) + ")";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number (" + value.dump() + ")";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::null:
        return "null";
    case Json::value_t::array:
        if (value.empty()) return "an empty array";
        return value.size() == 1 ? "an array of 1 value"
                                 : "an array of " + std::to_string(value.size()) + " values";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unreadable value";
    }
}

std::string expectedButFound(std::string_view expectation, const Json& value) {
    return "expected " + std::string(expectation) + ", found " + describeJson(value);
}

std::string expectedIntText(Bounds bounds) {
    const std::string range = bounds.describe();
    return range.empty() ? "an integer" : "an integer " + range;
}

std::string expectedFloatText(Bounds bounds) {
    const std::string range = bounds.describe();
    return range.empty() ? "a number" : "a number " + range;
}

std::string expectedVec3Text(Bounds bounds) {
    const std::string range = bounds.describe();
    return range.empty() ? "an array of 3 numbers" : "an array of 3 numbers " + range;
}

namespace {

// Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit number
// would become -1 and pass. A number written as 2.0 is stored as floating point and does not fit,
// though it is whole.
bool fitsInt(const Json& value) {
    return value.is_number_integer() &&
           (value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= INT32_MAX
                : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX);
}

// Compared as a double, before any narrowing, because converting a double beyond the float range
// to float is undefined behaviour.
bool fitsFloat(const Json& value) {
    return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

} // namespace

std::optional<int> intWithin(const Json& value, Bounds bounds) {
    // fitsInt must come first: only after it are the 64-bit read and the narrowing to int known to
    // keep the value.
    if (!fitsInt(value) || !bounds.contains(static_cast<double>(value.get<std::int64_t>())))
        return std::nullopt;
    return static_cast<int>(value.get<std::int64_t>());
}

std::optional<float> floatWithin(const Json& value, Bounds bounds) {
    // The bounds are tested on the double, not on the rounded float, so a value equal to a limit
    // such as 0.1 is judged before rounding can move it.
    if (!fitsFloat(value) || !bounds.contains(value.get<double>())) return std::nullopt;
    return static_cast<float>(value.get<double>());
}

std::optional<glm::vec3> vec3Within(const Json& value, Bounds bounds) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    glm::vec3 read{0.f};
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> component = floatWithin(value[static_cast<std::size_t>(i)], bounds);
        if (!component) return std::nullopt;
        read[i] = *component;
    }
    return read;
}

std::optional<bool> boolWithin(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

// The pointer leads into `value` and is good only while that JSON value lives unchanged; copy the
// string to keep it, as readString does.
const std::string* stringWithin(const Json& value, bool nonEmpty) {
    if (!value.is_string() || (nonEmpty && value.get_ref<const std::string&>().empty())) return nullptr;
    return &value.get_ref<const std::string&>();
}

bool readInt(FileErrors& errors, const Json& value, const std::string& path, int& out, Bounds bounds) {
    if (const std::optional<int> read = intWithin(value, bounds)) {
        out = *read;
        return true;
    }
    Bounds shown = bounds;
    // A whole number refused for its size needs the int limits in the message: 3000000000 under
    // atLeast(1) reads "expected an integer from 1 to 2147483647". On each side the tighter limit
    // wins, the field's or the int's.
    if (value.is_number_integer() && !fitsInt(value)) { // name the 32-bit limits along with the field's own
        shown.min = std::max(shown.min, static_cast<double>(INT32_MIN));
        shown.max = std::min(shown.max, static_cast<double>(INT32_MAX));
    }
    errors.report(path, expectedButFound(expectedIntText(shown), value));
    return false;
}

bool readFloat(FileErrors& errors, const Json& value, const std::string& path, float& out, Bounds bounds) {
    if (const std::optional<float> read = floatWithin(value, bounds)) {
        out = *read;
        return true;
    }
    // 1e39 under kAnyNumber lands here, since "expected a number, found a number" would explain
    // nothing. Under between(0, 1) the bounds already refuse it, and the range message below says
    // more.
    if (value.is_number() && !fitsFloat(value) && bounds.contains(value.get<double>())) {
        // A field with no narrower range of its own: say what a float holds.
        errors.report(path, expectedButFound("a number that fits a float (at most about ±3.4e38)", value));
        return false;
    }
    errors.report(path, expectedButFound(expectedFloatText(bounds), value));
    return false;
}

bool readBool(FileErrors& errors, const Json& value, const std::string& path, bool& out) {
    if (const std::optional<bool> read = boolWithin(value)) {
        out = *read;
        return true;
    }
    errors.report(path, expectedButFound("true or false", value));
    return false;
}

bool readString(FileErrors& errors, const Json& value, const std::string& path, std::string& out,
                bool nonEmpty) {
    if (const std::string* read = stringWithin(value, nonEmpty)) {
        out = *read;
        return true;
    }
    errors.report(path, expectedButFound(nonEmpty ? "a non-empty string" : "a string", value));
    return false;
}

bool readVec3(FileErrors& errors, const Json& value, const std::string& path, glm::vec3& out, Bounds bounds) {
    if (const std::optional<glm::vec3> read = vec3Within(value, bounds)) {
        out = *read;
        return true;
    }
    if (!value.is_array() || value.size() != 3) {
        errors.report(path, expectedButFound(expectedVec3Text(bounds), value));
        return false;
    }
    // Each component that does not fit is named by its own path.
    glm::vec3 unused{0.f};
    // vec3Within has refused the array, so at least one call here reports. Running all three finds
    // each bad component in one pass: [1, "a", null] gives two errors. Components that fit land in
    // `unused`, and `out` keeps its old value.
    for (int i = 0; i < 3; ++i)
        readFloat(errors, value[static_cast<std::size_t>(i)], indexPath(path, static_cast<std::size_t>(i)),
                  unused[i], bounds);
    return false;
}

bool readStringList(FileErrors& errors, const Json& value, const std::string& path,
                    std::vector<std::string>& out) {
    if (!value.is_array()) {
        errors.report(path, expectedButFound("an array of strings", value));
        return false;
    }
    // Filled apart from `out`, which is replaced only when every element has read. An empty array
    // succeeds and leaves `out` empty.
    std::vector<std::string> read(value.size());
    bool ok = true;
    // The call stands to the left of `ok` so that && cannot skip it: later elements are still
    // checked and reported after a failure.
    for (std::size_t i = 0; i < value.size(); ++i)
        ok = readString(errors, value[i], indexPath(path, i), read[i], true) && ok;
    if (ok) out = std::move(read);
    return ok;
}

} // namespace strike
