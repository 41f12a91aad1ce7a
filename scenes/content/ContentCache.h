#pragma once
// ContentCache: a content folder read once and shared while its files stay as they were, so the
// start-up check, the menu scene and the gameplay scene of one run parse the JSON once. Each
// look-up compares the names and a hash of the bytes of every .json file in the folder and in its
// levels/ folder with those of the kept read; any change (a file edited, added or removed) reads
// the folder again. Reading and hashing the files costs a small part of parsing them. Main thread
// only.

#include "scenes/content/ContentLoadResult.h"

#include <filesystem>
#include <memory>

namespace strike {

class ContentCache {
public:
    // What loadContent(dir) gives now (errors included), read again only when the files changed.
    static std::shared_ptr<const ContentLoadResult> load(const std::filesystem::path& dir);
    // Forgets the kept read.
    static void clear();
};

} // namespace strike
