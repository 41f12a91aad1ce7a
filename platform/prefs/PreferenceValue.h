#pragma once
// The value types a preference can hold, and the containers the store and its database share.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace strike {

// The alternative's index is the `kind` column stored in prefs.db: 0 integer, 1 float, 2 string.
// Do not reorder: existing profiles depend on it.
using PreferenceValue = std::variant<int, float, std::string>;

// Keys are case-sensitive byte strings; the transparent comparator lets reads look up a
// std::string_view without allocating.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
using PreferenceKeys = std::set<std::string, std::less<>>;

} // namespace strike
