/*
 * Resolves a struck object to what takes the damage; a hit location whose target() is null falls
 * back to the parent search.
 */
#include "platform/kit/KitDamageable.h"

#include "platform/core/GameObject.h"
#include "platform/kit/KitHitLocation.h"

namespace strike {

KitDamageable* KitDamageable::of(const GameObject& object) {
    if (const KitHitLocation* location = object.getComponent<KitHitLocation>())
        if (KitDamageable* target = location->target()) return target;
    return object.getComponentInParent<KitDamageable>();
}

} // namespace strike
