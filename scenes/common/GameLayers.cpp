/*
 * Writes five names into the layer table, keyed by the constants that also build the collision
 * masks.
 */
#include "scenes/common/GameLayers.h"

namespace strike {

void GameLayers::nameAll() {
    Layers::setName(kShootThrough, "ShootThrough");
    Layers::setName(kWalls, "Walls");
    Layers::setName(kPlayer, "Player");
    Layers::setName(kEnemy, "Enemy");
    Layers::setName(kCover, "Cover");
}

} // namespace strike
