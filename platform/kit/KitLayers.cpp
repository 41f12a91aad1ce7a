/*
 * Resolves the player's layer, preferring one already named "Player"; once the default layer has
 * been given that name, later calls find it at the first check.
 */
#include "platform/kit/KitLayers.h"

#include "platform/core/Log.h"

namespace strike {

int KitLayers::player() {
    const int named = Layers::nameToLayer("Player");
    if (named >= 0) return named;
    const std::string_view current = Layers::name(kDefaultPlayer);
    if (!current.empty()) {
        Log::warning("KitLayers::player: no layer is named 'Player' and layer ", kDefaultPlayer,
                     " is named '", current, "'; the player's colliders use layer ", kDefaultPlayer);
        return kDefaultPlayer;
    }
    Layers::setName(kDefaultPlayer, "Player");
    return kDefaultPlayer;
}

} // namespace strike
