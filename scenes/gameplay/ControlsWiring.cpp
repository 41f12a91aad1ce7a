/*
 * Connects the player's rig and the HUD to the code that reads input. Touch and desktop controls
 * both write to the rig's one input object, and the desktop side calls the same HudActions as the
 * on-screen buttons. bindInputButtons has to fill those actions before wireControls, which stores
 * a copy of them.
 */
#include "scenes/gameplay/ControlsWiring.h"

#include "gameplay/CameraControl.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/MobleInputController.h"
#include "gameplay/UIController.h"
#include "gameplay/UI_Aim.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitBodyModel.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "scenes/common/GameLayers.h"
#include "scenes/gameplay/PlayerRig.h"
#include "scenes/hud/HudBuilder.h"

#include <SDL.h>

namespace strike::gameplay_scene {

namespace {

// Relative mouse mode for desktop look, only when a window (SDL video) is up.
void capturePointer(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

} // namespace

// Each handler keeps a copy of the shared slot and reads the controller from it at every press, so
// a controller put in the slot later is still found.
void bindInputButtons(HudActions& actions, const InputControllerSlot& slot) {
    actions.walk = [slot](bool down) {
        if (MobleInputController* c = slot->get()) down ? c->walkBtnPreseed() : c->walkBtnUnPressed();
    };
    actions.run = [slot](bool down) {
        if (MobleInputController* c = slot->get()) down ? c->runBtnPressed() : c->runBtnUnPressed();
    };
    actions.nextGrenade = [slot] {
        if (MobleInputController* c = slot->get()) c->selectNextGrenade();
    };
}

void wireControls(Scene& scene, const PlayerRig& rig, MobleInputController& inputController,
                  const HudControls& hud, const HudActions& actions) {
    inputController.input = rig.input;
    inputController.walker = hud.joystick;

    // Stays null when the HUD has no aim area; the look then keeps its own pointer setting, and
    // the desktop controls receive a null aim.
    UI_Aim* aim = nullptr;
    if (GameObject* area = hud.aimArea.get()) {
        aim = &area->addComponent<UI_Aim>();
        aim->PlayerAim = rig.look;
        rig.look->useUiPointer = true;
    }

    CameraControl& camera = rig.mainCamera->addComponent<CameraControl>();
    camera.playerObj = rig.player;
    camera.playerBodyComponent = rig.body;
    // Third person: over the right shoulder at about eye height, close enough for the rooms.
    camera.offset = {0.45f, 1.5f};
    camera.maxZoom = 4.f;
    // Starts from what blocks an enemy's sight and removes the player and enemy layers, so
    // characters do not count as obstacles for the camera.
    camera.clipMask =
        GameLayers::kEnemySightMask & ~Layers::bit(GameLayers::kPlayer) & ~Layers::bit(GameLayers::kEnemy);

    DesktopControls& desktop = scene.addService<DesktopControls>(scene.engine());
    desktop.actions = actions;
    desktop.input = rig.input;
    desktop.aim = aim;
    // Without a UI controller the HUD and pause menu references keep their defaults.
    if (UIController* ui = hud.ui) {
        desktop.hud = ui->hudParent;
        desktop.pauseMenu = ui->pauseMenuParent;
    }
    desktop.mainGunButton = hud.mainGunButton;
    desktop.secondaryGunButton = hud.secondaryGunButton;
    desktop.onPointerCapture = capturePointer;
}

} // namespace strike::gameplay_scene
