#pragma once
// ControlsWiring: the player's controls in the gameplay scene — the touch input controller that
// turns the joystick and free touches into kit input, the drag-to-aim area, the camera that
// follows the player's head, and the desktop mapping of keyboard, mouse and gamepad onto the
// same HUD handlers.

#include "platform/core/Ref.h"

#include <memory>

namespace strike {
class MobleInputController;
class Scene;
struct HudActions;
struct HudControls;
} // namespace strike

namespace strike::gameplay_scene {

struct PlayerRig;

using InputControllerSlot = std::shared_ptr<Ref<MobleInputController>>;

// The walk, run and next-grenade buttons, bound to the touch input controller once `slot` holds
// it; a press before then, or after the controller is gone, does nothing.
void bindInputButtons(HudActions& actions, const InputControllerSlot& slot);

// Wires the input controller to the rig's input and the HUD's joystick, puts the drag-to-aim
// handler on the HUD's aim area, the follow camera on the rig's main camera, and adds the scene's
// DesktopControls service calling `actions`. The desktop look captures the pointer only while a
// window is up.
void wireControls(Scene& scene, const PlayerRig& rig, MobleInputController& inputController,
                  const HudControls& hud, const HudActions& actions);

} // namespace strike::gameplay_scene
