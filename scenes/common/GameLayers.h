#pragma once
// GameLayers: the collision layers of Strike Ops and the masks built from them, in one place.
// The enemies' sight ray tests layers 0, 10, 11, 13 and 20 (mask 1059841); the player's shots
// test the same layers without the player's own. The player sits on layer 11 because the kit
// puts the player's capsule on the layer named "Player" and an enemy's sight ray must be able to
// meet it.
//
// Level geometry is split by what it does: walkable floors on Default, other solid static pieces
// on Walls, movable pieces on Cover, and pieces that stop neither shots nor sight (fences, nets)
// on ShootThrough. Scene-event volumes use the built-in "Ignore Raycast" layer, so no query meets
// them. nameAll() runs when the gameplay scene is built; naming again is harmless.

#include "platform/kit/KitLayers.h"
#include "platform/physics/Layers.h"

#include <cstdint>

namespace strike {

struct GameLayers {
    static constexpr int kFloor = Layers::kDefault;           // walkable level geometry
    static constexpr int kTriggers = Layers::kIgnoreRaycast;  // scene-event volumes
    static constexpr int kShootThrough = 9;                   // geometry shots and sight pass through
    static constexpr int kWalls = 10;                         // solid static geometry that is not floor
    static constexpr int kPlayer = KitLayers::kDefaultPlayer; // 11: the player's body and lean point
    static constexpr int kEnemy = KitLayers::kEnemy;          // 13: enemy hit volumes
    static constexpr int kCover = 20;                         // solid geometry that is not static

    static constexpr std::uint32_t kEnemySightMask = Layers::bit(kFloor) | Layers::bit(kWalls) |
                                                     Layers::bit(kPlayer) | Layers::bit(kEnemy) |
                                                     Layers::bit(kCover);
    static constexpr std::uint32_t kPlayerBulletMask = kEnemySightMask & ~Layers::bit(kPlayer);
    // What a thrown grenade bounces off: every solid piece of the level.
    static constexpr std::uint32_t kGrenadeBounceMask =
        Layers::bit(kFloor) | Layers::bit(kWalls) | Layers::bit(kCover) | Layers::bit(kShootThrough);

    static_assert(kEnemySightMask == 1059841u, "the enemies' sight mask is layers 0, 10, 11, 13 and 20");
    static_assert(kEnemySightMask == KitLayers::kEnemySightMask,
                  "the kit's sight mask must match the game's");
    static_assert(kPlayerBulletMask == KitLayers::kPlayerBulletMask,
                  "the kit's bullet mask must match the game's");

    // Names the user layers (the built-in ones keep their names).
    static void nameAll();
};

} // namespace strike
