#pragma once
// Reading the generator's JSON (the manifest, recipe parameters, content files) with nlohmann/json:
// member reads with a fallback for a missing key, and errors that name the key or the file. A
// member of the wrong type throws std::runtime_error; the generator reports it and stops.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Ordered: objects keep the key order of the file, so walks over a recipe follow what its author wrote.
using Json = nlohmann::ordered_json;

// The document in `path`; throws std::runtime_error naming the file and the line and column of
// a syntax error.
Json readJsonFile(const std::string& path);

// Member `key` of an object, or null when it is absent or `value` is not an object.
const Json* member(const Json& value, std::string_view key);
inline bool has(const Json& value, std::string_view key) { return member(value, key) != nullptr; }

// Typed member reads; `fallback` when the key is missing.
double num(const Json& value, std::string_view key, double fallback);
std::string str(const Json& value, std::string_view key, const std::string& fallback);
bool flag(const Json& value, std::string_view key, bool fallback);
// A member array of numbers (a colour, a point, a contour).
std::vector<double> nums(const Json& value, std::string_view key, std::vector<double> fallback);

// The elements of an array value; throws when it is not an array.
const Json::array_t& items(const Json& value);

} // namespace assetgen
