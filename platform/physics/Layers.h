#pragma once
// Layers: the 32 named collision layers and the masks built from them. A mask is a plain
// std::uint32_t set (bit i = layer i), so masks from content (e.g. the enemies' sight mask
// 1059841 = layers 0, 10, 11, 13, 20) work as they are. Names are set once at start-up, on the
// main thread; layers 0, 1, 2, 4 and 5 are built in and cannot be renamed.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace strike {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoLayers = 0u;
    // What queries use unless told otherwise: every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    static constexpr std::uint32_t bit(int layer) {
        return layer >= 0 && layer < kCount ? 1u << static_cast<unsigned>(layer) : 0u;
    }
    static constexpr bool contains(std::uint32_t mask, int layer) { return (mask & bit(layer)) != 0; }

    // Names a user layer (3, 6..31). Refuses (and logs) built-in layers, indices outside 0..31
    // and a name another layer already has. An empty name clears the layer's name.
    static bool setName(int layer, std::string_view name);
    // The layer's name; empty for an unnamed layer or an index outside 0..31.
    static std::string_view name(int layer);
    // The layer with this name, or -1 (empty names never match).
    static int nameToLayer(std::string_view name);
    // The mask of the named layers. Unknown names are logged and left out.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    static std::uint32_t mask(std::span<const std::string_view> names);
    // Back to the built-in names only (start of a run, tests).
    static void resetNames();
};

} // namespace strike
