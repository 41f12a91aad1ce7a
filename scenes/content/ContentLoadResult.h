#pragma once
// ContentLoadResult: what loadContent read and every problem it found on the way. The content is
// only fit to build scenes from when `errors` is empty; with errors it holds what could be read.

#include "scenes/content/ContentError.h"
#include "scenes/content/GameContent.h"

#include <vector>

namespace strike {

struct ContentLoadResult {
    GameContent content;
    // In file order: enemies.json, weapons.json, the levels, ads.json, then crosspromotion.json.
    std::vector<ContentError> errors;

    bool ok() const { return errors.empty(); }
};

} // namespace strike
