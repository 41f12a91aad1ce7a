#pragma once
// Reading single JSON values into record fields. Each reader checks the type (and the bounds),
// reports "expected …, found …" at the value's path when they do not hold, and leaves the field
// untouched then. Each returns whether the field was set.

#include "scenes/content/EnumNames.h"
#include "scenes/content/FileErrors.h"

#include <glm/vec3.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace strike {

using Json = nlohmann::json;

// Allowed numeric range of a field; reads as "greater than 0", "from 0 to 1", "of at least 1".
struct Bounds {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;
    bool maxExclusive = false;

    bool contains(double value) const;
    std::string describe() const; // empty when unbounded
};

inline constexpr Bounds kAnyNumber{};
inline constexpr Bounds kPositive{0.0, std::numeric_limits<double>::infinity(), true, false};
inline constexpr Bounds kNonNegative{0.0};
constexpr Bounds atLeast(double min) { return Bounds{min}; }
constexpr Bounds between(double min, double max) { return Bounds{min, max}; }
constexpr Bounds above0AtMost(double max) { return Bounds{0.0, max, true, false}; }

// What a level can hold, in world units: every point within 100,000 of the origin; a box, a
// trigger volume or a ramp's rise at most 1,000 on a side; distances and ranges at most 1,000;
// a body (an enemy's or the navigation agent's) at most 2 wide and 5 tall; speeds at most 100
// per second. Beyond these, physics, navigation and the crowd stop being meaningful.
inline constexpr Bounds kWorldCoordinate = between(-100000.0, 100000.0);
inline constexpr Bounds kLevelSize = above0AtMost(1000.0);
inline constexpr Bounds kLevelDistance = between(0.0, 1000.0);
inline constexpr Bounds kPositiveDistance = above0AtMost(1000.0);
inline constexpr Bounds kBodyRadius = above0AtMost(2.0);
inline constexpr Bounds kBodyHeight = above0AtMost(5.0);
inline constexpr Bounds kSpeed = above0AtMost(100.0);

// Shortest text that reads back as the same number: 2.5, 40, 1e+20.
std::string formatNumber(double value);
std::string formatNumber(float value);
// The text in double quotes, as messages show names: "Soldier".
std::string quotedText(std::string_view text);
// "(12, 0, 5.5)".
std::string formatPoint(const glm::vec3& point);

// How a JSON value is named in messages: a string ("ten"), a number (2.5), true, null, an array
// of 2 values, an object.
std::string describeJson(const Json& value);
// "expected <expectation>, found <description of value>".
std::string expectedButFound(std::string_view expectation, const Json& value);

// What each reader below stores when the value is fit, or nothing when it would report a problem;
// for callers that spell out a field's path only when there is one to report.
std::optional<int> intWithin(const Json& value, Bounds bounds = kAnyNumber);
std::optional<float> floatWithin(const Json& value, Bounds bounds = kAnyNumber);
std::optional<glm::vec3> vec3Within(const Json& value, Bounds bounds = kAnyNumber);
std::optional<bool> boolWithin(const Json& value);
const std::string* stringWithin(const Json& value, bool nonEmpty = false);

bool readInt(FileErrors& errors, const Json& value, const std::string& path, int& out,
             Bounds bounds = kAnyNumber);
bool readFloat(FileErrors& errors, const Json& value, const std::string& path, float& out,
               Bounds bounds = kAnyNumber);
bool readBool(FileErrors& errors, const Json& value, const std::string& path, bool& out);
// Any string; `nonEmpty` rejects "".
bool readString(FileErrors& errors, const Json& value, const std::string& path, std::string& out,
                bool nonEmpty = false);
// [x, y, z]; bounds apply to each component.
bool readVec3(FileErrors& errors, const Json& value, const std::string& path, glm::vec3& out,
              Bounds bounds = kAnyNumber);
bool readStringList(FileErrors& errors, const Json& value, const std::string& path,
                    std::vector<std::string>& out);

std::string expectedIntText(Bounds bounds);
std::string expectedFloatText(Bounds bounds);
std::string expectedVec3Text(Bounds bounds);

template <class E> std::string expectedEnumText(std::span<const EnumName<E>> names) {
    return "one of " + quotedChoices(names);
}

template <class E>
bool readEnum(FileErrors& errors, const Json& value, const std::string& path,
              std::span<const EnumName<E>> names, E& out) {
    if (value.is_string()) {
        if (auto parsed = valueOf(names, value.get_ref<const std::string&>())) {
            out = *parsed;
            return true;
        }
    }
    errors.report(path, expectedButFound(expectedEnumText(names), value));
    return false;
}

} // namespace strike
