#pragma once
// ContentError: one problem found in the game's content files. The loader collects every problem
// of a pass as values; nothing is thrown.

#include <string>

namespace strike {

struct ContentError {
    std::string file;    // relative to the content folder, '/'-separated: "levels/level03.json"
    std::string field;   // JSON path inside the file ("spawners[2].position"); empty: the whole file
    std::string message; // what was expected and what was found

    // "levels/level03.json: totalEnemiesCount: expected an integer, found a string ("ten")";
    // without a field: "weapons.json: file not found".
    std::string toString() const;

    bool operator==(const ContentError&) const = default;
};

} // namespace strike
