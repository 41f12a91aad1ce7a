#pragma once
// MissionLinks: how the mission controller's parts reach the kit and the HUD through the
// controller's scene references. Any reference may be missing: a link then reads as null and a
// step that needs it does nothing.

#include "platform/core/Ref.h"

namespace strike {

class GameController;
class GameObject;
class KitAimBob;
class KitInput;
class MobleInputController;

struct MissionLinks {
    // The kit's virtual input: the kit player's input link, else the KitInput on the player.
    static KitInput* kitInput(const GameController& gc);
    // The kit player's aiming component: its link, else the KitAimBob on the player.
    static KitAimBob* aimBob(const GameController& gc);
    // The touch input controller: `gc.input`, else the scene's one (remembered in `gc.input`).
    static MobleInputController* inputController(GameController& gc);
    // The HUD's click sound.
    static void playClick(const GameController& gc);
    static void setShown(const Ref<GameObject>& object, bool shown);
};

} // namespace strike
