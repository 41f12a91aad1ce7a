// The gameplay HUD, one function per panel. Draw order is sibling order: the in-mission layer
// first, then the flash overlay, the panels, and the loading screen on top of everything.

#include "scenes/hud/HudBuilder.h"

#include "gameplay/CombatFeedback.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/ObjectiveMarker.h"
#include "gameplay/RewardedVideoButton.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kit/LookSettings.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "scenes/hud/AutoHide.h"
#include "scenes/hud/EdgeGlow.h"
#include "scenes/hud/HoldButton.h"
#include "scenes/hud/HudLayoutEditor.h"
#include "scenes/hud/HudLayoutEditorBuilder.h"
#include "scenes/hud/HudMirror.h"
#include "scenes/hud/HudPlacement.h"
#include "scenes/hud/HudWidgets.h"
#include "scenes/hud/PlaceholderSprite.h"

namespace strike {

namespace {

using hud::Place;
namespace colour = hud::colour;

// What every panel function works with while the HUD is built.
struct Build {
    Scene& scene;
    Transform& root;
    UIController& ui;
    Ref<UIController> self; // what the HUD's own buttons call through
    const HudBuildOptions& options;
    HudControls& out;
    Button* arrangeButton = nullptr; // the pause menu's way to the layout editor
};

void onClick(Button& button, std::function<void()> fn) {
    if (fn) button.onClick().addPersistentListener(std::move(fn));
}

void onHold(Button& button, std::function<void(bool)> fn) {
    if (fn) button.gameObject().addComponent<hud::HoldButton>(std::move(fn));
}

// A click listener calling the HUD, doing nothing once the HUD is gone.
std::function<void()> call(const Ref<UIController>& ui, void (UIController::*fn)()) {
    return [ui, fn] {
        if (UIController* c = ui.get()) (c->*fn)();
    };
}

std::function<void()> call(const Ref<UIController>& ui, void (UIController::*fn)(bool), bool arg) {
    return [ui, fn, arg] {
        if (UIController* c = ui.get()) (c->*fn)(arg);
    };
}

// A full-screen panel that starts hidden, with a backdrop that keeps touches off what is below.
GameObject& screen(Build& b, std::string name, const glm::vec4& backdrop = colour::kBackdrop) {
    GameObject& o = hud::fill(b.scene, b.root, std::move(name));
    hud::paint(o, backdrop);
    return o;
}

GameObject& box(Build& b, Transform& parent, glm::vec2 size) {
    GameObject& o = hud::node(b.scene, parent, "Box", Place{hud::kCenter, {0.f, 0.f}, size});
    hud::paint(o, colour::kPanel);
    return o;
}

void hide(GameObject& o) { o.setActive(false); }

// --- the in-mission layer ---
// The controls sit in the bottom and top thirds of the screen and along its edges, so the
// middle third, where the enemies stand on the horizon, stays clear: on 16:9 to 20:9 screens the
// canvas is 644 to 720 units high, so nothing goes more than 210 units in from the top or the
// bottom edge (the HUD layout test holds every control to it).

std::shared_ptr<const Sprite> picture(const Build& b, std::string_view name) {
    return b.options.picture ? b.options.picture(name) : nullptr;
}

void buildStick(Build& b, Transform& hudLayer) {
    GameObject& stick =
        hud::node(b.scene, hudLayer, "Joystick", Place{hud::kBottomLeft, {125.f, 105.f}, {190.f, 190.f}});
    Image& base = hud::paint(stick, colour::kControl);
    GameObject& knob =
        hud::node(b.scene, stick.transform(), "Handle", Place{hud::kCenter, {0.f, 0.f}, {84.f, 84.f}});
    Image& handle = hud::paint(knob, {1.f, 1.f, 1.f, 0.7f}, false);
    // Round when the pictures are there: a ring and a knob.
    if (auto ring = picture(b, "joystick_base")) {
        base.setSprite(std::move(ring));
        base.setColor({1.f, 1.f, 1.f, 0.8f});
    }
    if (auto ball = picture(b, "joystick_knob")) handle.setSprite(std::move(ball));
    TouchJoystick& joystick = stick.addComponent<TouchJoystick>();
    joystick.setHandle(knob.getComponent<RectTransform>());
    b.out.joystick = joystick;

    const HudActions& a = b.options.actions;
    onHold(hud::button(b.scene, hudLayer, "WalkButton", "WALK",
                       {hud::kBottomLeft, {285.f, 50.f}, {100.f, 60.f}}, colour::kControl, 20),
           a.walk);
    onHold(hud::button(b.scene, hudLayer, "RunButton", "RUN",
                       {hud::kBottomLeft, {285.f, 140.f}, {100.f, 60.f}}, colour::kControl, 20),
           a.run);
}

// Right-hand controls: the fire button in the corner, two rows of three to its left.
void buildActionButtons(Build& b, Transform& hudLayer) {
    const HudActions& a = b.options.actions;
    auto at = [](float x, float y, float size) { return Place{hud::kBottomRight, {x, y}, {size, size}}; };
    auto icon = [&](std::string_view name) { return picture(b, name); };

    Button& fire = hud::iconButton(b.scene, hudLayer, "FireButton", "FIRE", icon("icon_fire"),
                                   at(-100.f, 100.f, 150.f), colour::kFire, 26);
    onHold(fire, a.fire);
    b.ui.fireButton = fire.gameObject();
    b.out.shootButton = fire.gameObject();

    // The auto-aim switch's automatic-fire look, in the fire button's place; pressing it gives
    // the fire button back.
    Button& autoFire = hud::iconButton(b.scene, hudLayer, "AutoFireButton", "AUTO FIRE", icon("icon_auto_on"),
                                       at(-100.f, 100.f, 150.f), colour::kAccent, 22);
    onClick(autoFire, call(b.self, &UIController::AutoAimPress, true));
    b.ui.autoShootBtn = autoFire.gameObject();
    hide(autoFire.gameObject());

    onClick(hud::iconButton(b.scene, hudLayer, "AimButton", "AIM", icon("icon_aim"), at(-235.f, 55.f, 90.f)),
            a.aim);
    onHold(
        hud::iconButton(b.scene, hudLayer, "JumpButton", "JUMP", icon("icon_jump"), at(-235.f, 155.f, 90.f)),
        a.jump);
    onClick(hud::iconButton(b.scene, hudLayer, "ReloadButton", "RELOAD", icon("icon_reload"),
                            at(-335.f, 55.f, 90.f)),
            a.reload);
    onHold(hud::iconButton(b.scene, hudLayer, "CrouchButton", "CROUCH", icon("icon_crouch"),
                           at(-335.f, 155.f, 90.f)),
           a.crouch);
    onHold(hud::iconButton(b.scene, hudLayer, "ThrowButton", "THROW", icon("icon_grenade_frag"),
                           at(-435.f, 55.f, 90.f)),
           a.throwGrenade);
}

// A button of the top-right row under the top bar, `x` from the right edge.
Place topRow(float x, glm::vec2 size) { return Place{hud::kTopRight, {x, -140.f}, size}; }

// A throwable button with its count as a badge in the corner.
Button& throwable(Build& b, Transform& hudLayer, std::string name, std::string text, std::string_view icon,
                  float x, Ref<Text>& count) {
    Button& button = hud::iconButton(b.scene, hudLayer, std::move(name), std::move(text), picture(b, icon),
                                     topRow(x, {90.f, 90.f}));
    GameObject& badge =
        hud::node(b.scene, button.transform(), "Badge", {hud::kTopRight, {-4.f, -4.f}, {34.f, 28.f}});
    hud::paint(badge, colour::kAccent, false);
    Text& number =
        hud::label(b.scene, badge.transform(), "Count", "0", 20, {hud::kCenter, {0.f, 0.f}, {34.f, 28.f}});
    number.setColor(hud::textColourOn(colour::kAccent));
    count = number;
    // Dimmed while none is left (the button then takes nothing in hand).
    button.gameObject().addComponent<CanvasGroup>();
    return button;
}

void buildThrowables(Build& b, Transform& hudLayer) {
    const HudActions& a = b.options.actions;
    Button& grenade =
        throwable(b, hudLayer, "GrenadeButton", "GRENADE", "icon_grenade", -60.f, b.ui.grenadeCountText);
    onClick(grenade, a.selectGrenade);
    b.ui.grenadeBtn = grenade.gameObject();
    Button& flash =
        throwable(b, hudLayer, "FlashBangButton", "FLASH", "icon_flashbang", -160.f, b.ui.flashbangCountText);
    onClick(flash, a.selectFlashBang);
    b.ui.flashbangBtn = flash.gameObject();
    onClick(hud::button(b.scene, hudLayer, "NextGrenadeButton", "NEXT", topRow(-245.f, {70.f, 60.f}),
                        colour::kControl, 18),
            a.nextGrenade);
}

// The gun switch (naming the gun it draws) and the automatic-fire switch, in the top-right row.
void buildGunSwitches(Build& b, Transform& hudLayer) {
    const HudActions& a = b.options.actions;
    auto gunIcon = [&](const std::string& name) { return picture(b, name.empty() ? "icon_switch" : name); };
    Button& secondary = hud::iconButton(b.scene, hudLayer, "SecondaryGunButton", b.options.secondaryGunLabel,
                                        gunIcon(b.options.secondaryGunIcon), topRow(-460.f, {140.f, 80.f}),
                                        colour::kControl, 16);
    onClick(secondary, a.selectSecondaryGun);
    Button& mainGun =
        hud::iconButton(b.scene, hudLayer, "MainGunButton", b.options.mainGunLabel,
                        gunIcon(b.options.mainGunIcon), topRow(-460.f, {140.f, 80.f}), colour::kControl, 16);
    onClick(mainGun, a.selectMainGun);
    hide(mainGun.gameObject()); // the main gun is in hand at the start
    b.out.secondaryGunButton = secondary.gameObject();
    b.out.mainGunButton = mainGun.gameObject();

    // The switch's own picture shows automatic fire on or off; its caption says what it is.
    Button& autoSwitch = hud::button(b.scene, hudLayer, "AutoShootSwitch", "", topRow(-335.f, {80.f, 80.f}));
    autoSwitch.gameObject().getComponent<Image>()->setColor(
        colour::kText); // shows the on/off picture as it is
    autoSwitch.gameObject().getComponent<Image>()->setSprite(b.out.autoOffSprite);
    GameObject& tag =
        hud::node(b.scene, autoSwitch.transform(), "Caption", {hud::kBottom, {0.f, 12.f}, {80.f, 24.f}});
    hud::paint(tag, colour::kControl, false);
    hud::label(b.scene, tag.transform(), "Label", "AUTO", 16, {hud::kCenter, {0.f, 0.f}, {80.f, 24.f}});
    onClick(autoSwitch, a.autoShoot);
    b.out.autoShootSwitch = autoSwitch;
}

// Health, timer, enemies left, ammunition and pause along the top edge; the objective line under
// the health box.
void buildTopBar(Build& b, Transform& hudLayer) {
    GameObject& health =
        hud::node(b.scene, hudLayer, "Health", {hud::kTopLeft, {130.f, -45.f}, {220.f, 60.f}});
    hud::paint(health, colour::kControl, false);
    if (auto heart = picture(b, "icon_health")) {
        GameObject& icon =
            hud::node(b.scene, health.transform(), "Icon", {{0.f, 0.5f}, {36.f, 0.f}, {40.f, 40.f}});
        hud::paint(icon, colour::kWarning, false).setSprite(std::move(heart));
    } else {
        hud::label(b.scene, health.transform(), "Icon", "HP", 26, {{0.f, 0.5f}, {40.f, 0.f}, {60.f, 50.f}});
    }
    b.ui.HPText = hud::label(b.scene, health.transform(), "Value", "100", 32,
                             {{1.f, 0.5f}, {-70.f, 0.f}, {130.f, 50.f}}, TextAlignment::MiddleRight);
    b.ui.hpParent = health;

    GameObject& enemies =
        hud::node(b.scene, hudLayer, "EnemiesLeft", {hud::kTop, {0.f, -40.f}, {220.f, 56.f}});
    hud::paint(enemies, colour::kControl, false);
    hud::label(b.scene, enemies.transform(), "Caption", "ENEMIES", 22,
               {{0.f, 0.5f}, {70.f, 0.f}, {130.f, 50.f}});
    b.ui.enemyCount =
        hud::label(b.scene, enemies.transform(), "Value", "0", 30, {{1.f, 0.5f}, {-45.f, 0.f}, {80.f, 50.f}});

    // Beside the enemy count, on the top edge: under it, on screens narrower than 16:9 (4:3 to 16:10)
    // the gun switch of the top-right row would lie over it.
    GameObject& timer = hud::node(b.scene, hudLayer, "Timer", {hud::kTop, {-200.f, -40.f}, {160.f, 48.f}});
    hud::paint(timer, colour::kControl, false);
    Text& clock = hud::caption(b.scene, timer.transform(), "00:00", 30);
    clock.setColor(colour::kAccent);
    b.ui.timerText = clock;
    b.ui.timerObj = timer;
    hide(timer);

    // Under the health box, where the hint offer shows while the HUD is away.
    GameObject& objective =
        hud::node(b.scene, hudLayer, "Objective", {hud::kTopLeft, {255.f, -150.f}, {470.f, 40.f}});
    hud::paint(objective, colour::kControl, false);
    b.ui.objectiveText = hud::caption(b.scene, objective.transform(), "", 20);
    b.ui.objectiveParent = objective;
    hide(objective);

    GameObject& ammo = hud::node(b.scene, hudLayer, "Ammo", {hud::kTopRight, {-185.f, -45.f}, {180.f, 60.f}});
    hud::paint(ammo, colour::kControl, false);
    b.ui.ammoText =
        hud::label(b.scene, ammo.transform(), "Value", "0/0", 30, {hud::kCenter, {0.f, 6.f}, {170.f, 44.f}});
    GameObject& track = hud::node(b.scene, ammo.transform(), "Bar", {hud::kBottom, {0.f, 8.f}, {160.f, 8.f}});
    hud::paint(track, colour::kTrack, false);
    GameObject& bar = hud::fill(b.scene, track.transform(), "Fill");
    Image& fill = hud::paint(bar, colour::kAccent, false);
    fill.setType(Image::Type::Filled);
    fill.setFillMethod(Image::FillMethod::Horizontal);
    fill.setFillOrigin(Image::FillOrigin::Left);
    b.ui.ammoFillImage = fill;

    std::shared_ptr<const Sprite> pauseIcon = picture(b, "icon_pause");
    const char* pauseText = pauseIcon ? "" : "II";
    onClick(hud::iconButton(b.scene, hudLayer, "PauseButton", pauseText, std::move(pauseIcon),
                            {hud::kTopRight, {-55.f, -45.f}, {70.f, 70.f}}, colour::kControl, 26),
            b.options.actions.pause);
}

// A plus of four short bars around a dot, with a gap, so the enemy behind stays in view.
void buildCrosshair(Build& b, Transform& hudLayer) {
    GameObject& cross = hud::node(b.scene, hudLayer, "Crosshair", {hud::kCenter, {0.f, 0.f}, {40.f, 40.f}});
    hud::paint(hud::node(b.scene, cross.transform(), "Dot", {hud::kCenter, {0.f, 0.f}, {4.f, 4.f}}),
               colour::kText, false);
    const glm::vec2 arms[] = {{0.f, 12.f}, {0.f, -12.f}, {12.f, 0.f}, {-12.f, 0.f}};
    for (const glm::vec2& at : arms) {
        const glm::vec2 size = at.x == 0.f ? glm::vec2(3.f, 10.f) : glm::vec2(10.f, 3.f);
        hud::paint(hud::node(b.scene, cross.transform(), "Arm", {hud::kCenter, at, size}), colour::kText,
                   false);
    }
}

// Four ticks on the diagonals around the crosshair.
GameObject& hitMarker(Build& b, Transform& hudLayer, std::string name, float reach, float tick,
                      const glm::vec4& c) {
    GameObject& marker =
        hud::node(b.scene, hudLayer, std::move(name), {hud::kCenter, {0.f, 0.f}, {80.f, 80.f}});
    for (const glm::vec2& d :
         {glm::vec2(1.f, 1.f), glm::vec2(-1.f, 1.f), glm::vec2(1.f, -1.f), glm::vec2(-1.f, -1.f)})
        hud::paint(hud::node(b.scene, marker.transform(), "Tick", {hud::kCenter, d * reach, {tick, tick}}), c,
                   false);
    marker.setActive(false);
    return marker;
}

// The damage flash on the four edges, the hit markers and the low-health warning.
void buildCombatFeedback(Build& b, Transform& hudLayer) {
    GameObject& edges = hud::fill(b.scene, hudLayer, "DamageEdges");
    CombatFeedback& feedback = hudLayer.gameObject().addComponent<CombatFeedback>();
    struct EdgePlace {
        const char* name;
        hud::GlowEdge glow;
        glm::vec2 min, max;
    };
    // In CombatFeedback's order: front (top), right, behind (bottom), left.
    const EdgePlace places[] = {
        {"Top", hud::GlowEdge::Top, {0.f, 0.8f}, {1.f, 1.f}},
        {"Right", hud::GlowEdge::Right, {0.88f, 0.f}, {1.f, 1.f}},
        {"Bottom", hud::GlowEdge::Bottom, {0.f, 0.f}, {1.f, 0.2f}},
        {"Left", hud::GlowEdge::Left, {0.f, 0.f}, {0.12f, 1.f}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& edge = hud::fill(b.scene, edges.transform(), places[i].name);
        edge.getComponent<RectTransform>()->setAnchors(places[i].min, places[i].max);
        Image& image = hud::paint(edge, colour::kClear, false);
        image.setSprite(hud::edgeGlowSprite(places[i].glow));
        feedback.edges[i] = image;
        edge.setActive(false);
    }
    feedback.bodyMarker = hitMarker(b, hudLayer, "HitMarker", 13.f, 6.f, colour::kText);
    feedback.headMarker = hitMarker(b, hudLayer, "HeadHitMarker", 17.f, 9.f, colour::kHeadshot);
    GameObject& warning =
        hud::node(b.scene, hudLayer, "LowHealth", {hud::kTopLeft, {130.f, -95.f}, {220.f, 34.f}});
    hud::paint(warning, colour::kStrip, false);
    Text& low = hud::label(b.scene, warning.transform(), "Warning", "LOW HEALTH", 24,
                           {hud::kCenter, {0.f, 0.f}, {220.f, 34.f}});
    low.setColor(colour::kWarning);
    warning.setActive(false);
    feedback.lowHealthWarning = low;
    b.ui.combatFeedback = feedback;
}

// The objective marker: a tag with the distance, over the objective's point on screen, and a
// pin under it pointing down at the spot.
void buildObjectiveMarker(Build& b, Transform& hudLayer) {
    GameObject& marker =
        hud::node(b.scene, hudLayer, "ObjectiveMarker", {hud::kBottomLeft, {0.f, 0.f}, {96.f, 64.f}});
    GameObject& tag = hud::node(b.scene, marker.transform(), "Tag", {hud::kTop, {0.f, -18.f}, {96.f, 36.f}});
    hud::paint(tag, colour::kAccent, false);
    Text& distance =
        hud::label(b.scene, tag.transform(), "Distance", "", 22, {hud::kCenter, {0.f, 0.f}, {96.f, 36.f}});
    distance.setColor(hud::textColourOn(colour::kAccent));
    hud::paint(hud::node(b.scene, marker.transform(), "Pin", {hud::kBottom, {0.f, 14.f}, {10.f, 28.f}}),
               colour::kAccent, false);
    marker.setActive(false);
    ObjectiveMarker& m = hudLayer.gameObject().addComponent<ObjectiveMarker>();
    m.marker = marker.getComponent<RectTransform>();
    m.distanceText = distance;
    b.ui.objectiveMarker = m;
}

void buildHudLayer(Build& b) {
    GameObject& layer = hud::fill(b.scene, b.root, "HUD");
    Transform& t = layer.transform();
    b.ui.hudParent = layer;

    // Drags on the right-hand part of the screen aim (first, so every control is above it).
    GameObject& aim = hud::fill(b.scene, t, "AimArea");
    aim.getComponent<RectTransform>()->setAnchors({0.35f, 0.f}, {1.f, 0.82f});
    hud::paint(aim, colour::kClear);
    b.out.aimArea = aim;

    buildCrosshair(b, t);
    buildStick(b, t);
    buildActionButtons(b, t);
    buildThrowables(b, t);
    buildGunSwitches(b, t);
    buildTopBar(b, t);

    Button& bomb = hud::iconButton(b.scene, t, "BombButton", "PLANT BOMB", picture(b, "icon_bomb"),
                                   {hud::kBottom, {0.f, 110.f}, {220.f, 80.f}}, colour::kAccent, 22);
    onClick(bomb, b.options.actions.plantBomb);
    b.ui.bombBtn = bomb.gameObject();
    hide(bomb.gameObject());

    // The head-shot effect: a short word above the crosshair, never a wash over the screen.
    GameObject& headshot =
        hud::node(b.scene, t, "HeadshotEffect", {hud::kCenter, {0.f, 70.f}, {220.f, 48.f}});
    hud::paint(headshot, colour::kStrip, false);
    hud::label(b.scene, headshot.transform(), "Label", "HEADSHOT", 30,
               {hud::kCenter, {0.f, 0.f}, {220.f, 48.f}})
        .setColor(colour::kHeadshot);
    headshot.addComponent<hud::AutoHide>(0.8f);
    b.ui.headShotEffect = headshot;
    hide(headshot);

    buildCombatFeedback(b, t);
    buildObjectiveMarker(b, t);
    hide(layer); // shown by showHud once the briefing is over
}

void buildFlashOverlay(Build& b) {
    GameObject& flash = hud::fill(b.scene, b.root, "FlashOverlay");
    hud::paint(flash, {1.f, 1.f, 1.f, 0.95f}, false);
    flash.addComponent<hud::AutoHide>(2.5f);
    b.out.flashOverlay = flash;
    hide(flash);
}

// --- panels ---

void buildBriefing(Build& b) {
    GameObject& panel = screen(b, "Briefing");
    GameObject& frame = box(b, panel.transform(), {760.f, 460.f});
    hud::label(b.scene, frame.transform(), "Title", "MISSION BRIEFING", 36,
               {hud::kTop, {0.f, -45.f}, {700.f, 60.f}});
    b.ui.missionDetailText =
        hud::label(b.scene, frame.transform(), "Details", "", 26, {hud::kCenter, {0.f, 20.f}, {680.f, 250.f}},
                   TextAlignment::UpperLeft);
    Button& start = hud::button(b.scene, frame.transform(), "StartMissionButton", "START MISSION",
                                {hud::kBottom, {0.f, 60.f}, {320.f, 80.f}}, colour::kAccept, 30);
    onClick(start, b.options.actions.startMission);
    b.ui.startMissionBtn = start.gameObject();
    b.ui.levelStartParent = panel;
    hide(start.gameObject()); // the briefing routine shows it with a tween
    hide(panel);
}

// One reward row: caption, value and bonus. Starts hidden; the panel reveals it.
GameObject& rewardRow(Build& b, Transform& parent, std::string name, std::string text, float y,
                      Ref<Text>& value, Ref<Text>& bonus) {
    GameObject& row = hud::node(b.scene, parent, std::move(name), {hud::kTop, {0.f, y}, {680.f, 56.f}});
    hud::paint(row, colour::kControl, false);
    hud::label(b.scene, row.transform(), "Caption", std::move(text), 26,
               {{0.f, 0.5f}, {160.f, 0.f}, {290.f, 50.f}}, TextAlignment::MiddleLeft);
    value =
        hud::label(b.scene, row.transform(), "Value", "0", 28, {hud::kCenter, {90.f, 0.f}, {140.f, 50.f}});
    Text& reward = hud::label(b.scene, row.transform(), "Bonus", "0", 28,
                              {{1.f, 0.5f}, {-90.f, 0.f}, {160.f, 50.f}}, TextAlignment::MiddleRight);
    reward.setColor(colour::kAccent);
    bonus = reward;
    hide(row);
    return row;
}

void buildResultButtons(Build& b, Transform& frame) {
    GameObject& row = hud::node(b.scene, frame, "Buttons", {hud::kBottom, {0.f, 65.f}, {720.f, 80.f}});
    auto at = [](float x) { return Place{hud::kCenter, {x, 0.f}, {165.f, 70.f}}; };
    onClick(hud::button(b.scene, row.transform(), "MainMenuButton", "MENU", at(-270.f)),
            call(b.self, &UIController::loadMainMenu, false));
    onClick(hud::button(b.scene, row.transform(), "RestartButton", "RESTART", at(-90.f)),
            call(b.self, &UIController::restartLevel));
    Button& twice =
        hud::button(b.scene, row.transform(), "DoubleRewardButton", "x2 REWARD", at(90.f), colour::kAccent);
    onClick(twice, b.options.actions.doubleReward);
    twice.gameObject().addComponent<RewardedVideoButton>();
    b.ui.doubleRewardBtn = twice;
    onClick(hud::button(b.scene, row.transform(), "NextButton", "NEXT", at(270.f), colour::kAccept),
            call(b.self, &UIController::loadMainMenu, true));
    b.ui.buttonParent = row;
    hide(row);
}

void buildMissionComplete(Build& b) {
    GameObject& panel = screen(b, "MissionComplete");
    GameObject& frame = box(b, panel.transform(), {780.f, 600.f});
    Transform& f = frame.transform();

    Text& heading = hud::label(b.scene, f, "LevelClearHeading", "LEVEL CLEARED", 44,
                               {hud::kTop, {0.f, -55.f}, {700.f, 70.f}});
    heading.setColor(colour::kAccent);
    b.ui.levelClearHeading = heading.gameObject();
    hide(heading.gameObject());

    UIController& ui = b.ui;
    ui.enemiesKilledRow = rewardRow(b, f, "EnemiesKilledRow", "ENEMIES KILLED", -140.f, ui.enemiesKilledVal,
                                    ui.enemiesKilledBonus);
    ui.headShotsRow =
        rewardRow(b, f, "HeadShotsRow", "HEADSHOTS", -205.f, ui.headShotsVal, ui.headShotsBonus);
    ui.healtBonusRow = rewardRow(b, f, "HealthBonusRow", "HEALTH REMAINING", -270.f, ui.healthRemainingVal,
                                 ui.healthRemainingBonus);

    GameObject& line = hud::node(b.scene, f, "CenterLine", {hud::kTop, {0.f, -320.f}, {680.f, 4.f}});
    hud::paint(line, colour::kAccent, false);
    ui.centerLine = line;
    hide(line);

    GameObject& total = hud::node(b.scene, f, "TotalReward", {hud::kTop, {0.f, -375.f}, {680.f, 64.f}});
    hud::label(b.scene, total.transform(), "Caption", "TOTAL REWARD", 30,
               {{0.f, 0.5f}, {160.f, 0.f}, {300.f, 56.f}}, TextAlignment::MiddleLeft);
    ui.totalRewardText = hud::label(b.scene, total.transform(), "Value", "0", 40,
                                    {{1.f, 0.5f}, {-110.f, 0.f}, {200.f, 56.f}}, TextAlignment::MiddleRight);
    ui.totalRewardParent = total;
    hide(total);

    buildResultButtons(b, f);
    ui.missionCompleteParent = panel;
    hide(panel);
}

// Game over and the objective completions: a title with menu and restart (and next) buttons.
GameObject& endPanel(Build& b, std::string name, std::string title, const glm::vec4& titleColour,
                     bool withNext) {
    GameObject& panel = screen(b, std::move(name));
    GameObject& frame = box(b, panel.transform(), {640.f, 400.f});
    Transform& f = frame.transform();
    hud::label(b.scene, f, "Title", std::move(title), 44, {hud::kTop, {0.f, -65.f}, {580.f, 70.f}})
        .setColor(titleColour);
    // The mission's figures: kills, head shots and time (showMissionFigures).
    b.ui.endPanelFigures.emplace_back(
        hud::label(b.scene, f, "Figures", "", 24, {hud::kCenter, {0.f, 25.f}, {580.f, 90.f}}));
    auto at = [](float x) { return Place{hud::kBottom, {x, 70.f}, {170.f, 80.f}}; };
    const float x = withNext ? -190.f : -100.f;
    onClick(hud::iconButton(b.scene, f, "MainMenuButton", "MENU", picture(b, "icon_home"), at(x),
                            colour::kTrack, 20),
            call(b.self, &UIController::loadMainMenu, false));
    onClick(hud::iconButton(b.scene, f, "RestartButton", "RESTART", picture(b, "icon_retry"),
                            at(x + (withNext ? 190.f : 200.f)), colour::kAccent, 20),
            call(b.self, &UIController::restartLevel));
    if (withNext)
        onClick(hud::iconButton(b.scene, f, "NextButton", "NEXT", picture(b, "icon_play"), at(190.f),
                                colour::kAccept, 20),
                call(b.self, &UIController::loadMainMenu, true));
    hide(panel);
    return panel;
}

void buildEndPanels(Build& b) {
    b.ui.gameOverParent = endPanel(b, "GameOver", "MISSION FAILED", colour::kWarning, false);
    b.ui.hostageLevelCompleteParent =
        endPanel(b, "HostageLevelComplete", "HOSTAGES RESCUED", colour::kAccent, true);
    b.ui.plantBombCompletedParent =
        endPanel(b, "BombLevelComplete", "TARGET DESTROYED", colour::kAccent, true);
}

// The hint offer: no backdrop, the level stays in view behind it (the clock stops while it is
// up). SHOW HINT opens the details; NOT NOW, beside it, closes the offer as GOT IT does. It sits
// at the left between the health box and the walk buttons, clear of the briefing panel.
void buildHintMenu(Build& b) {
    GameObject& menu = hud::fill(b.scene, b.root, "HintMenu");
    Button& offer = hud::button(b.scene, menu.transform(), "HintButton", "SHOW HINT",
                                {hud::kTopLeft, {130.f, -150.f}, {220.f, 70.f}}, colour::kAccent, 28);
    onClick(offer, b.options.actions.showHint);
    b.ui.hintBtnObj = offer.gameObject();
    // A child of the offer, so it goes when the details come up.
    onClick(hud::button(b.scene, offer.transform(), "NotNowButton", "NOT NOW",
                        {{1.f, 0.5f}, {100.f, 0.f}, {160.f, 70.f}}, colour::kControl, 24),
            b.options.actions.hintGotIt);

    GameObject& details = box(b, menu.transform(), {660.f, 340.f});
    details.setName("HintDetails");
    hud::label(b.scene, details.transform(), "Title", "HINT", 34, {hud::kTop, {0.f, -40.f}, {600.f, 50.f}})
        .setColor(colour::kAccent);
    b.ui.hintDetailText = hud::label(b.scene, details.transform(), "Text", "", 26,
                                     {hud::kCenter, {0.f, 10.f}, {600.f, 170.f}}, TextAlignment::UpperLeft);
    onClick(hud::button(b.scene, details.transform(), "GotItButton", "GOT IT",
                        {hud::kBottom, {0.f, 55.f}, {220.f, 70.f}}, colour::kAccept, 28),
            b.options.actions.hintGotIt);
    b.ui.hintDeatilObj = details;
    hide(details);
    b.ui.hintMenuParent = menu;
    hide(menu);
}

void buildFlashBangPopup(Build& b) {
    GameObject& popup = screen(b, "FlashBangInstructions");
    GameObject& frame = box(b, popup.transform(), {640.f, 320.f});
    hud::label(b.scene, frame.transform(), "Title", "FLASH-BANG", 34,
               {hud::kTop, {0.f, -40.f}, {600.f, 50.f}})
        .setColor(colour::kAccent);
    hud::label(
        b.scene, frame.transform(), "Text",
        "A flash-bang blinds the enemies who see it go off. Pick it with the FLASH button, then hold THROW.",
        24, {hud::kCenter, {0.f, 10.f}, {580.f, 150.f}}, TextAlignment::UpperLeft);
    onClick(hud::button(b.scene, frame.transform(), "GotItButton", "GOT IT",
                        {hud::kBottom, {0.f, 55.f}, {220.f, 70.f}}, colour::kAccept, 28),
            call(b.self, &UIController::gotFlashBangInstructions));
    b.ui.flashBangInstructionPopup = popup;
    hide(popup);
}

// A pause-menu slider: a track with a fill and a handle. Only a player's move calls `moved`.
Slider& pauseSlider(Build& b, Transform& parent, std::string name, float y, void (UIController::*moved)()) {
    GameObject& o = hud::node(b.scene, parent, std::move(name), {hud::kCenter, {90.f, y}, {300.f, 40.f}});
    hud::paint(o, colour::kTrack);
    GameObject& fillArea = hud::fill(b.scene, o.transform(), "Fill Area");
    GameObject& fillBar = hud::fill(b.scene, fillArea.transform(), "Fill");
    hud::paint(fillBar, colour::kAccent, false);
    GameObject& handleArea = hud::fill(b.scene, o.transform(), "Handle Slide Area");
    GameObject& handle =
        hud::node(b.scene, handleArea.transform(), "Handle", {hud::kCenter, {0.f, 0.f}, {30.f, 56.f}});
    hud::paint(handle, colour::kText, false);
    Slider& slider = o.addComponent<Slider>();
    slider.setFillRect(fillBar.getComponent<RectTransform>());
    slider.setHandleRect(handle.getComponent<RectTransform>());
    slider.onValueMoved().addPersistentListener([ui = b.self, moved](float) {
        if (UIController* c = ui.get()) (c->*moved)();
    });
    return slider;
}

// The sensitivity slider, 0..1 like the stored value. Only a player's move stores it: the HUD puts
// the slider at "MySliderValue" each time it is enabled, and storing that would overwrite the
// sensitivity chosen on the menu's settings screen.
Slider& sensitivitySlider(Build& b, Transform& parent, float y) {
    return pauseSlider(b, parent, "SensitivitySlider", y, &UIController::sensitivitySliderOnClick);
}

void buildPauseMenu(Build& b) {
    GameObject& menu = screen(b, "PauseMenu");
    GameObject& frame = box(b, menu.transform(), {600.f, 680.f});
    Transform& f = frame.transform();
    hud::label(b.scene, f, "Title", "PAUSED", 44, {hud::kTop, {0.f, -45.f}, {560.f, 70.f}});
    onClick(hud::button(b.scene, f, "ResumeButton", "RESUME", {hud::kCenter, {0.f, 205.f}, {320.f, 76.f}},
                        colour::kAccept, 30),
            b.options.actions.resume);

    // One row per setting: the caption on the left, its control on the right.
    constexpr float kRowY[] = {120.f, 55.f, -10.f, -75.f, -140.f, -205.f};
    const auto caption = [&](const char* name, const char* text, float y) {
        hud::label(b.scene, f, name, text, 24, {hud::kCenter, {-150.f, y}, {240.f, 50.f}},
                   TextAlignment::MiddleLeft);
    };
    caption("SoundCaption", "SOUND", kRowY[0]);
    Button& sound =
        hud::button(b.scene, f, "SoundButton", "", {hud::kCenter, {90.f, kRowY[0]}, {120.f, 56.f}});
    Image& soundImage = *sound.gameObject().getComponent<Image>();
    soundImage.setColor(colour::kText); // the on/off picture shows as it is
    onClick(sound, call(b.self, &UIController::soundsBtnOnClick));
    b.ui.soundsImg = soundImage;

    caption("SensitivityCaption", "LOOK", kRowY[1]);
    Slider& slider = sensitivitySlider(b, f, kRowY[1]);
    b.ui.sensitivityslider = slider;
    b.out.sensitivitySlider = slider;

    // The finer look settings, over the limits the look accepts.
    const auto factorSlider = [&](const char* name, float y, void (UIController::*moved)()) -> Slider& {
        Slider& factor = pauseSlider(b, f, name, y, moved);
        factor.setMinValue(LookSettings::kMinFactor);
        factor.setMaxValue(LookSettings::kMaxFactor);
        factor.setValueWithoutNotify(1.f);
        return factor;
    };
    caption("LookSensitivityYCaption", "VERTICAL", kRowY[2]);
    b.ui.lookSensitivityYSlider =
        factorSlider("LookSensitivityYSlider", kRowY[2], &UIController::lookSensitivityYSliderOnClick);
    caption("AimSensitivityCaption", "WHILE AIMING", kRowY[3]);
    b.ui.aimSensitivitySlider =
        factorSlider("AimSensitivitySlider", kRowY[3], &UIController::aimSensitivitySliderOnClick);
    caption("InvertYCaption", "INVERT UP/DOWN", kRowY[4]);
    Button& invert =
        hud::button(b.scene, f, "InvertYButton", "OFF", {hud::kCenter, {90.f, kRowY[4]}, {120.f, 56.f}});
    onClick(invert, call(b.self, &UIController::invertYBtnOnClick));
    b.ui.invertYBtn = invert;
    caption("HudLayoutCaption", "HUD LAYOUT", kRowY[5]);
    b.arrangeButton = &hud::button(b.scene, f, "ArrangeHudButton", "ARRANGE",
                                   {hud::kCenter, {90.f, kRowY[5]}, {200.f, 56.f}});

    onClick(hud::button(b.scene, f, "MainMenuButton", "MENU", {hud::kBottom, {-110.f, 60.f}, {190.f, 70.f}}),
            call(b.self, &UIController::loadMainMenu, false));
    onClick(hud::button(b.scene, f, "RestartButton", "RESTART", {hud::kBottom, {110.f, 60.f}, {190.f, 70.f}}),
            call(b.self, &UIController::restartLevel));
    b.ui.pauseMenuParent = menu;
    hide(menu);
}

// The pause menu's ARRANGE opens the layout editor in its place; closing it brings the menu back.
// Save places the live HUD's controls, so the player resumes with the new layout.
void buildLayoutEditor(Build& b) {
    HudLayoutEditor& editor = buildHudLayoutEditor(b.scene, b.options);
    editor.liveHud = b.ui.hudParent;
    Ref<GameObject> pauseMenu = b.ui.pauseMenuParent;
    editor.onClosed = [pauseMenu] { HudWidgets::setShown(pauseMenu, true); };
    editor.click = [ui = b.self] {
        if (UIController* c = ui.get())
            if (AudioSource* click = c->btnClick()) click->play();
    };
    b.out.layoutEditor = editor;
    if (!b.arrangeButton) return;
    b.arrangeButton->onClick().addPersistentListener([pauseMenu, e = Ref<HudLayoutEditor>(editor)] {
        HudLayoutEditor* editor = e.get();
        if (!editor) return;
        HudWidgets::setShown(pauseMenu, false);
        editor->open();
    });
}

void buildLoadingScreen(Build& b) {
    GameObject& loading = screen(b, "LoadingScreen", {0.f, 0.f, 0.f, 1.f});
    hud::caption(b.scene, loading.transform(), "LOADING...", 40);
    b.ui.loadingScreen = loading;
    hide(loading);
}

} // namespace

HudControls buildHudControls(Scene& scene, const HudBuildOptions& options) {
    if (!scene.findService<EventSystem>()) scene.addService<EventSystem>(scene.engine());

    // Built inactive: the HUD wakes once every reference below is set.
    GameObject& root = scene.createObject("HUD Canvas");
    root.setActive(false);
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>().setReferenceResolution({1280.f, 720.f});
    root.addComponent<AudioSource>(options.clickClip);   // btnClick: the first source
    root.addComponent<AudioSource>(options.counterClip); // counterSound: the second
    UIController& ui = root.addComponent<UIController>();
    ui.sceneName = options.sceneName;
    ui.lookControl = options.lookControl;
    ui.soundsOn = options.soundOnSprite ? options.soundOnSprite
                                        : hud::placeholderSprite(120, 60, {40, 170, 60, 255}, "sound on");
    ui.soundsOff = options.soundOffSprite ? options.soundOffSprite
                                          : hud::placeholderSprite(120, 60, {90, 90, 90, 255}, "sound off");

    HudControls out;
    out.ui = &ui;
    out.autoOnSprite = options.autoOnSprite ? options.autoOnSprite
                                            : hud::placeholderSprite(90, 90, {240, 165, 25, 255}, "auto on");
    out.autoOffSprite = options.autoOffSprite ? options.autoOffSprite
                                              : hud::placeholderSprite(90, 90, {90, 90, 90, 255}, "auto off");

    Build b{scene, root.transform(), ui, Ref<UIController>(ui), options, out};
    buildHudLayer(b);
    buildFlashOverlay(b);
    buildBriefing(b);
    buildHintMenu(b);
    buildFlashBangPopup(b);
    buildPauseMenu(b);
    buildMissionComplete(b);
    buildEndPanels(b);
    buildLoadingScreen(b);
    buildLayoutEditor(b);
    // The HUD laid out for the player's hand, then the player's own places for the controls: the
    // readouts, the fixed buttons and the aiming area stay where the hand has them, so a
    // left-handed arrangement never puts a control over the objective line or the readouts.
    if (options.leftHanded) {
        if (GameObject* layer = ui.hudParent.get()) hud::mirrorHudLayer(*layer);
        if (GameObject* offer = ui.hintBtnObj.get())
            if (RectTransform* rect = offer->getComponent<RectTransform>()) hud::mirrorLeftRight(*rect);
    }
    if (GameObject* layer = ui.hudParent.get()) hud::applyLayout(*layer, options.layout);

    root.setActive(true);
    return out;
}

UIController& buildHud(Scene& scene, const HudBuildOptions& options) {
    return *buildHudControls(scene, options).ui;
}

GameObject& buildHudControlsPicture(Scene& scene, Transform& parent, const HudBuildOptions& look) {
    // The builders also set the references a HUD controller keeps: here they go to one that
    // never wakes (its object stays inactive) and that goes as soon as the picture is built.
    GameObject& holder = scene.createObject("HUD Picture References");
    holder.setActive(false);
    UIController& refs = holder.addComponent<UIController>();
    HudBuildOptions options;
    options.picture = look.picture;
    options.mainGunLabel = look.mainGunLabel;
    options.secondaryGunLabel = look.secondaryGunLabel;
    options.mainGunIcon = look.mainGunIcon;
    options.secondaryGunIcon = look.secondaryGunIcon;
    options.autoOnSprite = look.autoOnSprite;
    options.autoOffSprite = look.autoOffSprite;
    HudControls out;
    GameObject& layer = hud::fill(scene, parent, "ControlsPicture");
    Build b{scene, layer.transform(), refs, Ref<UIController>(), options, out};
    Transform& t = layer.transform();
    buildStick(b, t);
    buildActionButtons(b, t);
    buildThrowables(b, t);
    buildGunSwitches(b, t);
    buildTopBar(b, t);

    // The arranged controls stay as pictures (the touches on them go to the editor), the fixed
    // widgets dimmed, all of them shown (the timer and the objective line with sample text).
    std::vector<GameObject*> others;
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i)->gameObject();
        bool arranged = false;
        for (const HudLayout::Control& c : HudLayout::controls())
            for (std::string_view object : c.objects)
                arranged = arranged || child.name() == object;
        bool fixed = false;
        for (const HudLayout::Fixed& f : HudLayout::fixedWidgets())
            fixed = fixed || child.name() == f.object;
        if (fixed) {
            child.setActive(true);
            child.addComponent<CanvasGroup>().setAlpha(0.45f);
        } else if (!arranged) {
            others.push_back(&child);
        }
    }
    if (Text* objective = refs.objectiveText.get()) objective->setText("OBJECTIVE");
    for (GameObject* other : others)
        scene.destroy(*other);
    std::vector<Selectable*> pressable;
    layer.getComponentsInChildren(pressable, true);
    for (Selectable* s : pressable)
        scene.destroy(*s);
    std::vector<TouchJoystick*> sticks;
    layer.getComponentsInChildren(sticks, true);
    for (TouchJoystick* s : sticks)
        scene.destroy(*s);
    scene.destroy(holder);
    return layer;
}

} // namespace strike
