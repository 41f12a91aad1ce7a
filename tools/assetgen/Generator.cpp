/*
 * Turns the manifest into a flat list of files to make, then renders one entry at a time into
 * samples or a canvas. Data flows from readEntries through addEntries to the render functions,
 * which look up a recipe by kind and pass it the entry's seed. Entries point into the parsed
 * manifest, so that Json must outlive them. Bad input is reported by throwing std::runtime_error.
 */
#include "Generator.h"

#include "Pictures.h"
#include "Sounds.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

std::uint64_t nameHash(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void addEntries(const Json& list, bool sound, std::vector<Entry>& out) {
    for (const Json& item : items(list)) {
        std::string file = str(item, "file", ""), kind = str(item, "kind", "");
        if (file.empty() || kind.empty())
            throw std::runtime_error("a manifest entry needs 'file' and 'kind'");
        if (!endsWith(file, sound ? ".wav" : ".png"))
            throw std::runtime_error(file + ": expected a " + (sound ? ".wav" : ".png") + " file");
        // Without a seed the name is hashed as written, {n} included, so the variants of one entry
        // share a base seed.
        auto seed = has(item, "seed") ? static_cast<std::uint64_t>(num(item, "seed", 0)) : nameHash(file);
        int variants = static_cast<int>(num(item, "variants", 0));
        if (variants <= 0) {
            out.push_back({file, kind, str(item, "about", ""), seed, sound, &item});
            continue;
        }
        auto at = file.find("{n}");
        if (at == std::string::npos)
            throw std::runtime_error(file + ": 'variants' needs {n} in the file name");
        // With variants 3 and seed 10, step{n}.wav becomes step1.wav, step2.wav and step3.wav with
        // seeds 10, 11 and 12. The first {n} is the one replaced.
        for (int n = 1; n <= variants; ++n) {
            std::string name = file.substr(0, at) + std::to_string(n) + file.substr(at + 3);
            out.push_back(
                {name, kind, str(item, "about", ""), seed + static_cast<std::uint64_t>(n - 1), sound, &item});
        }
    }
}

} // namespace

std::vector<Entry> readEntries(const Json& manifest) {
    std::vector<Entry> out;
    if (const Json* sounds = member(manifest, "sounds")) addEntries(*sounds, true, out);
    if (const Json* pictures = member(manifest, "pictures")) addEntries(*pictures, false, out);
    std::set<std::string> seen;
    // Runs after both lists are expanded, so a plain entry that collides with an expanded variant
    // is caught too.
    for (const Entry& e : out) {
        if (!seen.insert(e.file).second) throw std::runtime_error("the manifest makes " + e.file + " twice");
    }
    return out;
}

bool selected(const Options& options, const Entry& entry) {
    if (options.only.empty()) return true;
    std::stringstream list(options.only);
    std::string part;
    while (std::getline(list, part, ',')) {
        // An empty part would match any name, so without this test a doubled comma would select
        // everything.
        if (!part.empty() && entry.file.find(part) != std::string::npos) return true;
    }
    return false;
}

Buffer renderSound(const Entry& entry) {
    SoundRecipe recipe = findSoundRecipe(entry.kind);
    if (!recipe) throw std::runtime_error(entry.file + ": unknown sound kind '" + entry.kind + "'");
    Rng rng(entry.seed);
    Buffer b = recipe(*entry.params, rng);
    if (b.empty()) throw std::runtime_error(entry.file + ": the recipe made no samples");
    for (float s : b) {
        if (!std::isfinite(s)) throw std::runtime_error(entry.file + ": the recipe made a non-finite sample");
    }
    bool loop = flag(*entry.params, "loop", false);
    // A loop keeps its ends as the recipe made them, since trimming or fading them would break the
    // join.
    if (!loop) {
        removeDc(b);
        trimTail(b, static_cast<float>(num(*entry.params, "trim", 0.008)), 0.04f);
        fadeEdges(b, 0.0006f, 0.f);
    }
    // Levelling comes last, so the trim threshold applies to the recipe's own level and the peak
    // holds for the finished sound.
    normalize(b, static_cast<float>(num(*entry.params, "peak", 0.9)));
    return b;
}

Canvas renderPicture(const Entry& entry, const std::string& assetsDir) {
    PictureRecipe recipe = findPictureRecipe(entry.kind);
    if (!recipe) throw std::runtime_error(entry.file + ": unknown picture kind '" + entry.kind + "'");
    return recipe(*entry.params, PictureContext{assetsDir, entry.seed});
}

} // namespace assetgen
