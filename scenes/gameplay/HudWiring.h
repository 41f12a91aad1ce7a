#pragma once
// HudWiring: the HUD buttons that belong to the mission controller, bound to it. The HUD is
// built before the controller (so the HUD wakes first), so the bindings hold a slot the builder
// fills once the controller exists; a press with the slot empty or its controller gone does
// nothing. The touch input controller's buttons (walk, run, next grenade) stay unbound until
// that controller exists.

#include "gameplay/HudActions.h"
#include "platform/core/Ref.h"

#include <memory>

namespace strike {
class GameController;
} // namespace strike

namespace strike::gameplay_scene {

using ControllerSlot = std::shared_ptr<Ref<GameController>>;

// Every mission button's callback, each calling its GameController operation through `slot`.
HudActions missionActions(const ControllerSlot& slot);

} // namespace strike::gameplay_scene
