/*
 * Cancels a pending hide before scheduling the next, so the latest enable counts.
 */
#include "scenes/hud/AutoHide.h"

#include "platform/core/GameObject.h"

namespace strike::hud {

void AutoHide::onEnable() {
    cancelInvoke("hide");
    invoke("hide", seconds_, [this] { gameObject().setActive(false); });
}

} // namespace strike::hud
