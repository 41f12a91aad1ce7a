// The table of sound recipe kinds the manifest may name.
#include "Sounds.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace assetgen {

namespace {

// Several recipes mixed: each layer is a recipe entry of its own with "at" and "level".
Buffer layers(const Json& p, Rng& rng) {
    // Every layer goes through the same lookup as a top-level entry, so a layer may itself be of
    // kind "layers". All of them share one rng, so their order affects the result.
    const Json* list = member(p, "layers");
    if (!list) throw std::runtime_error("layers needs 'layers'");
    Buffer out;
    for (const Json& layer : items(*list)) {
        std::string kind = str(layer, "kind", "");
        SoundRecipe recipe = findSoundRecipe(kind);
        if (!recipe) throw std::runtime_error("unknown layer kind '" + kind + "'");
        Buffer b = recipe(layer, rng);
        // Normalizing comes before the level is applied, so the two multiply: a peak of 0.8 with a
        // level of 0.5 enters the mix at 0.4.
        if (has(layer, "peak")) normalize(b, static_cast<float>(num(layer, "peak", 1.0)));
        mixInto(out, b, num(layer, "at", 0.0), static_cast<float>(num(layer, "level", 1.0)));
    }
    return out;
}

} // namespace

SoundRecipe findSoundRecipe(std::string_view kind) {
    // The array size must grow with the table, as surplus entries do not compile.
    static constexpr std::array<std::pair<std::string_view, SoundRecipe>, 15> kRecipes = {{
        {"layers", layers},
        {"gunshot", gunshot},
        {"mechanism", mechanism},
        {"whoosh", whoosh},
        {"impact", impact},
        {"footstep", footstep},
        {"paw", paw},
        {"explosion", explosion},
        {"flashbang", flashbang},
        {"bodyfall", bodyfall},
        {"vocal", vocal},
        {"speech", speech},
        {"tones", tones},
        {"siren", siren},
        {"music", musicLoop},
    }};
    for (const auto& [name, recipe] : kRecipes) {
        // A size larger than the list leaves entries with an empty name and a null recipe; the
        // second test keeps an empty kind from matching one.
        if (name == kind && recipe) return recipe;
    }
    return nullptr;
}

} // namespace assetgen
