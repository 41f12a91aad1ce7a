/*
 * Keeps one process-wide table of layer names and turns names into layer numbers and bit masks.
 * Lookups scan that table, and setName admits a name only after the same lookup shows no other
 * layer has it, so a name leads to at most one layer.
 */
#include "platform/physics/Layers.h"

#include "platform/core/Log.h"

#include <array>
#include <string>

namespace strike {

namespace {

bool isBuiltIn(int layer) {
    return layer == Layers::kDefault || layer == Layers::kTransparentFX || layer == Layers::kIgnoreRaycast ||
           layer == Layers::kWater || layer == Layers::kUI;
}

std::array<std::string, Layers::kCount> builtInNames() {
    std::array<std::string, Layers::kCount> names;
    names[Layers::kDefault] = "Default";
    names[Layers::kTransparentFX] = "TransparentFX";
    names[Layers::kIgnoreRaycast] = "Ignore Raycast";
    names[Layers::kWater] = "Water";
    names[Layers::kUI] = "UI";
    return names;
}

// Filled on the first call, so it is ready whichever function here runs first.
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = builtInNames();
    return table;
}

} // namespace

bool Layers::setName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) {
        Log::error("Layers::setName: layer ", layer, " ('", name, "') is outside 0..31");
        return false;
    }
    if (isBuiltIn(layer)) {
        Log::error("Layers::setName: layer ", layer, " is the built-in layer '", names()[layer],
                   "' and cannot be renamed to '", name, "'");
        return false;
    }
    // An empty name gives -1 here, so clearing passes; giving a layer the name it already has
    // passes too.
    if (int other = nameToLayer(name); other >= 0 && other != layer) {
        Log::error("Layers::setName: the name '", name, "' already belongs to layer ", other, "; layer ",
                   layer, " keeps its name");
        return false;
    }
    names()[layer] = std::string(name);
    return true;
}

// The view points into the table, so renaming the layer or resetting the names can leave it
// dangling.
std::string_view Layers::name(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[layer];
}

int Layers::nameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& table = names();
    for (int i = 0; i < kCount; ++i)
        if (table[i] == name) return i;
    return -1;
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    return mask(std::span<const std::string_view>(names.begin(), names.size()));
}

// For example, "Default" and "Water" give bit 0 | bit 4 = 17; a repeated name changes nothing, and
// an empty list gives 0.
std::uint32_t Layers::mask(std::span<const std::string_view> names) {
    std::uint32_t result = 0;
    for (std::string_view n : names) {
        int layer = nameToLayer(n);
        if (layer < 0) {
            Log::warning("Layers::mask: no layer is named '", n, "'; left out of the mask");
            continue;
        }
        result |= bit(layer);
    }
    return result;
}

void Layers::resetNames() { names() = builtInNames(); }

} // namespace strike
