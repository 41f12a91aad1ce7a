#pragma once
// The collision layers the first-person kit relies on. Layer 13 holds the enemies; the player's
// body capsule and lean collider live on the layer named "Player" (layer 11 unless content named
// another one), which is inside the enemies' sight mask so that a sight ray can meet the player.

#include "platform/physics/Layers.h"

#include <cstdint>

namespace strike {

struct KitLayers {
    static constexpr int kDefaultPlayer = 11;
    static constexpr int kEnemy = 13;
    // Layers 0, 10, 11, 13 and 20: what an enemy's sight ray tests.
    static constexpr std::uint32_t kEnemySightMask = 1059841u;
    // What the player's shots test: the sight layers without the player's own layer.
    static constexpr std::uint32_t kPlayerBulletMask = kEnemySightMask & ~Layers::bit(kDefaultPlayer);
    // What a thrown grenade bounces off: level geometry.
    static constexpr std::uint32_t kGrenadeBounceMask = Layers::bit(Layers::kDefault);

    // The layer named "Player". When no layer has that name, layer 11 gets it (once, logged if
    // layer 11 already carries another name, in which case 11 is used under that name).
    static int player();
};

} // namespace strike
