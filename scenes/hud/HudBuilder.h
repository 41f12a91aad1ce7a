#pragma once
// The gameplay scene's HUD: every widget under one Canvas (1280x720 reference, matched between
// width and height so a 2400x1080 phone in landscape scales it by about 1.68), with the
// UIController on the canvas object and every one of its references set, as a level editor
// would.
//
// Buttons get persistent listeners. The HUD's own buttons (sound switch, sensitivity slider,
// main menu, restart, flash-bang "got it", auto-aim) call UIController directly. The buttons that
// belong to the mission controller and the touch input controller call the callbacks of
// HudActions, so the HUD does not depend on those classes: the caller passes lambdas that reach
// its controller through a Ref and check it (a held button also reports its release while the
// scene is torn down).
// An empty callback leaves its button without a listener.

#include "gameplay/HudActions.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "scenes/hud/HudLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace strike {

class AudioClip;
class Button;
class GameObject;
class HudLayoutEditor;
class Image;
class Transform;
class KitLook;
class Scene;
class Slider;
class TouchJoystick;
class UIController;

struct HudBuildOptions {
    HudActions actions;
    // Set as UIController::sceneName, the scene a restart reloads.
    std::string sceneName = "GamePlay";
    // The gun-switch buttons name the gun each draws: the main gun's button shows while the
    // secondary is in hand, and the other way round.
    std::string mainGunLabel = "MAIN";
    std::string secondaryGunLabel = "SECONDARY";
    // The content's pictures by name ("icon_fire"); empty, or null for a name: the control shows
    // its caption only.
    std::function<std::shared_ptr<const Sprite>(std::string_view name)> picture;
    // The icons of the guns the switch buttons draw ("icon_smg_wasp"); empty: the switch icon.
    std::string mainGunIcon, secondaryGunIcon;
    // Pictures; each may be null (the widget is then a plain coloured rectangle).
    std::shared_ptr<const Sprite> soundOnSprite;
    std::shared_ptr<const Sprite> soundOffSprite;
    std::shared_ptr<const Sprite> autoOnSprite;
    std::shared_ptr<const Sprite> autoOffSprite;
    // The player's look, re-tuned by the pause menu's sensitivity slider; may be set later on
    // UIController::lookControl when the player rig is built after the HUD.
    Ref<KitLook> lookControl;
    // Left-handed play: the in-mission layer and the hint offer mirrored left to right (joystick on
    // the right, fire and the aiming area on the left).
    bool leftHanded = false;
    // The player's own arrangement of the touch controls; when it can be used it wins over
    // leftHanded for the controls it places (the rest of the HUD stays laid out for the hand).
    HudLayout layout;
    // The HUD object's two audio sources: button click, reward counter. May be null (silent).
    std::shared_ptr<AudioClip> clickClip;
    std::shared_ptr<AudioClip> counterClip;
};

// The widgets other controllers hold on to, beside the UIController.
struct HudControls {
    UIController* ui = nullptr;
    Ref<TouchJoystick> joystick;                // movement stick, bottom left (input controller)
    Ref<GameObject> aimArea;                    // transparent drag area behind the buttons (drag look)
    Ref<Slider> sensitivitySlider;              // the pause menu's slider (also UIController's)
    Ref<GameObject> shootButton;                // fire button (mission controller's shootBtn)
    Ref<GameObject> mainGunButton;              // mission controller's mainGunBottun
    Ref<GameObject> secondaryGunButton;         // mission controller's seceondryGunButton
    Ref<Button> autoShootSwitch;                // mission controller's btn_AutoShoot
    Ref<GameObject> flashOverlay;               // full-screen flash of a flash-bang (falseEffectObj), hidden
    Ref<HudLayoutEditor> layoutEditor;          // opened from the pause menu; Save re-places the HUD
    std::shared_ptr<const Sprite> autoOnSprite; // spr_autoOn / spr_autoOff, as passed in
    std::shared_ptr<const Sprite> autoOffSprite;
};

// Builds the HUD in `scene` — live (tests) or still under construction (the scene loader) — and
// returns its UIController. The canvas is built inactive and activated once every reference is
// set, so the HUD wakes (awake, onEnable) fully wired. Adds an EventSystem to the scene when it
// has none, so the buttons answer touches. Panels start hidden; the HUD itself starts hidden too, shown by
// showHud after the briefing.
UIController& buildHud(Scene& scene, const HudBuildOptions& options);
// The same, returning the widgets the input controller, the camera and the mission controller
// need as well.
HudControls buildHudControls(Scene& scene, const HudBuildOptions& options);

// A picture of the touch controls a HudLayout arranges, drawn by the same builders as the HUD and
// at their default (right-handed) places, in a full-screen layer under `parent`: the control
// objects are its children, named as in the HUD. Nothing in it takes a press (no buttons, no
// stick, no listeners) and the HUD's other widgets are left out. The layout editor shows it.
GameObject& buildHudControlsPicture(Scene& scene, Transform& parent, const HudBuildOptions& look);

} // namespace strike
