#pragma once
// ContentLoadResult: what loadContent read and every problem it found on the way. The content is
// only fit to build scenes from when `errors` is empty; with errors it holds what could be read.

#include "scenes/content/ContentError.h"
#include "scenes/content/GameContent.h"

#include <vector>

namespace strike {

struct ContentLoadResult {
    GameContent content;
    std::vector<ContentError> errors; // in file order: enemies.json, weapons.json, the levels, then ads.json

    bool ok() const { return errors.empty(); }
};

} // namespace strike
