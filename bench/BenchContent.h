#pragma once
// The game's shipped content as the benchmark programs read it: the content folder the build
// knows, or the one beside these sources when the build tree is elsewhere, read once.

#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"

#include <cstdio>
#include <filesystem>

namespace strike::bench {

inline const std::filesystem::path& contentDirectory() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path found = defaultContentDirectory();
        if (std::filesystem::exists(found / "levels.json") || std::filesystem::exists(found / "enemies.json"))
            return found;
        return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
    }();
    return dir;
}

// Problems in the content are printed once, named after the program that met them.
inline const GameContent& shippedContent(const char* program) {
    static const ContentLoadResult loaded = [program] {
        ContentLoadResult r = loadContent(contentDirectory());
        for (const ContentError& e : r.errors)
            std::fprintf(stderr, "%s: content problem: %s\n", program, e.toString().c_str());
        return r;
    }();
    return loaded.content;
}

} // namespace strike::bench
