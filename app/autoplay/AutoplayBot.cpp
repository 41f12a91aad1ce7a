#include "app/autoplay/AutoplayBot.h"

#include "gameplay/GameController.h"
#include "gameplay/UIController.h"
#include "gameplay/UI_Aim.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace strike {

namespace {

ScriptedInputSource* sourceOn(Engine& engine, std::unique_ptr<ScriptedInputSource>& orphan) {
    if (Input* input = Input::find(engine)) return &input->addSource<ScriptedInputSource>();
    Log::error("AutoplayBot: the engine has no Input service; the bot cannot touch anything");
    orphan = std::make_unique<ScriptedInputSource>();
    return orphan.get();
}

// The first object named `name` below `t`, depth first.
const Transform* findBelow(const Transform& t, std::string_view name) {
    for (const Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (const Transform* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

// Seconds an end panel shows before the bot leaves it, so its buttons have grown in.
constexpr double kEndPanelSeconds = 1.0;

bool pressable(const GameObject& button) {
    const Button* b = button.getComponent<Button>();
    return b && b->interactable();
}

// Screen pixels of aim-area drag that turn the view by one degree.
float pixelsPerDegree(const KitLook& look, float timeScale, bool aiming) {
    const float degreesPerPixel =
        look.sensitivity * UI_Aim::kPointerPerPixel * timeScale * (aiming ? look.aimFactor : 1.f);
    return degreesPerPixel > 0.f ? 1.f / degreesPerPixel : 0.f;
}

// Drag pixels per turned degree on each axis, relative to the horizontal: the look's vertical
// factor and its invert option, so the bot turns as intended whatever the player's look settings.
glm::vec2 axisScale(const KitLook& look) {
    const float vertical = look.verticalFactor > 0.f ? 1.f / look.verticalFactor : 1.f;
    return {1.f, look.invertY ? -vertical : vertical};
}

} // namespace

AutoplayBot::AutoplayBot(Engine& engine, AutoplayMode mode)
    : mode_(mode), source_(sourceOn(engine, orphanSource_)), driver_(*source_) {
    if (mode == AutoplayMode::Casual) planner_.setStyle(AutoplayPlanner::casualStyle());
}

// The source stays with Input (it owns its sources); it simply goes quiet.
AutoplayBot::~AutoplayBot() = default;

AutoplayBot& AutoplayBot::install(Engine& engine, AutoplayMode mode) {
    Log::info("autoplay: ", autoplayModeName(mode), " mode");
    return engine.addService<AutoplayBot>(engine, mode);
}

void AutoplayBot::newMission(GameController& mission) {
    mission_ = mission;
    driver_.releaseAll();
    planner_.reset();
    turnLag_.clear();
    resultPanel_.reset();
    hud_ = Hud{};
    startTapped_ = false;
    hudSeen_ = false;
    over_ = false;
    nextStartTap_ = nextReloadTap_ = nextAimTap_ = nextBombTap_ = nextHintTap_ = nextMenuTap_ = 0.0;
    endPanelSeenAt_.reset();
    doubleRewardTappedAt_.reset();
}

void AutoplayBot::leaveThroughMenu(const UIController& ui, const EventSystem& events, Engine& engine,
                                   double now, bool won) {
    // The end panels can stand over one another (a bomb mission's over its result panel): the
    // MENU button the finger can reach is the one to press.
    const GameObject* button = nullptr;
    bool shown = false;
    for (const Ref<GameObject>* p : {&ui.plantBombCompletedParent, &ui.hostageLevelCompleteParent,
                                     &ui.gameOverParent, &ui.missionCompleteParent}) {
        const GameObject* panel = p->get();
        if (!panel || !panel->activeInHierarchy()) continue;
        shown = true;
        const Transform* menuButton = findBelow(panel->transform(), "MainMenuButton");
        if (menuButton && AutoplayDriver::reachable(menuButton->gameObject(), events)) {
            button = &menuButton->gameObject();
            break;
        }
    }
    if (!shown) return;
    if (!endPanelSeenAt_) endPanelSeenAt_ = now;
    if (now - *endPanelSeenAt_ < kEndPanelSeconds) return;
    // A video on screen, or a double reward still to decide or to be paid, keeps the bot here.
    if (const AdsSdk* network = AdsSdk::find(engine); network && network->busy()) return;
    if (won && takesRewardedVideos_ && mode_ != AutoplayMode::Passive) {
        const Button* twice = ui.doubleRewardBtn.get();
        if (resultPanel_.doubleRewardTapped()) {
            if (!doubleRewardTappedAt_) doubleRewardTappedAt_ = now;
            if (now - *doubleRewardTappedAt_ < kEndPanelSeconds || (twice && twice->isInteractable())) return;
        } else if (twice && twice->isInteractable()) {
            return;
        }
    }
    if (!button) return;
    if (now >= nextMenuTap_) Log::info("autoplay: back to the main menu");
    tapThrottled(button, events, now, nextMenuTap_);
}

void AutoplayBot::findHud(Scene& scene) {
    // The HUD starts hidden, so its widgets are looked up among inactive objects too.
    if (!hud_.joystick) hud_.joystick = scene.findObjectOfType<TouchJoystick>(true);
    if (!hud_.aimArea) hud_.aimArea = scene.findObjectOfType<UI_Aim>(true);
    if (!hud_.reloadButton) hud_.reloadButton = scene.findIncludingInactive("ReloadButton");
    if (!hud_.crouchButton) hud_.crouchButton = scene.findIncludingInactive("CrouchButton");
    if (!hud_.aimButton) hud_.aimButton = scene.findIncludingInactive("AimButton");
}

// One tap per frame: the tap finger presses and lifts within the frame's input.
void AutoplayBot::tapThrottled(const GameObject* button, const EventSystem& events, double now,
                               double& next) {
    if (!button || now < next || tappedThisFrame_) return;
    if (!driver_.tap(*button, events)) return;
    next = now + kTapRetrySeconds;
    tappedThisFrame_ = true;
}

// The hint offer replaces the HUD: read the hint, then close it, as a player would; a casual
// player closes the offer unread (NOT NOW). The clock stops while the offer is up, so taps are
// timed on the unscaled clock.
void AutoplayBot::dismissHint(UIController& ui, const EventSystem& events, double now) {
    const GameObject* menu = ui.hintMenuParent.get();
    if (!menu || !menu->activeInHierarchy()) return;
    if (const GameObject* offer = ui.hintBtnObj.get(); mode_ == AutoplayMode::Casual && offer) {
        if (const Transform* notNow = offer->transform().find("NotNowButton"))
            if (AutoplayDriver::reachable(notNow->gameObject(), events)) {
                if (now >= nextHintTap_) Log::info("autoplay: skipping the hint");
                tapThrottled(&notNow->gameObject(), events, now, nextHintTap_);
                return;
            }
    }
    const GameObject* details = ui.hintDeatilObj.get();
    if (details && details->activeInHierarchy()) {
        if (const Transform* gotIt = details->transform().find("GotItButton"))
            tapThrottled(&gotIt->gameObject(), events, now, nextHintTap_);
        return;
    }
    if (const GameObject* offer = ui.hintBtnObj.get(); offer && AutoplayDriver::reachable(*offer, events)) {
        if (now >= nextHintTap_) Log::info("autoplay: reading the hint");
        tapThrottled(offer, events, now, nextHintTap_);
    }
}

bool AutoplayBot::pressStart(UIController& ui, const EventSystem& events, double now) {
    const GameObject* hud = ui.hudParent.get();
    const GameObject* hint = ui.hintMenuParent.get();
    // A hint zone where the level starts is entered during the briefing: its offer then stays
    // up beside the HUD, over the middle of the bottom edge where the bomb button shows. It is
    // read and closed like any hint.
    const bool hintUp = hint && hint->activeInHierarchy();
    if (hud && hud->activeInHierarchy()) {
        hudSeen_ = true;
        if (!hintUp) return true;
    }
    if (hudSeen_) {
        // The HUD is away or covered (a hint); lift the fingers so nothing stays held meanwhile.
        driver_.releaseAll();
        dismissHint(ui, events, now);
        return false;
    }
    const GameObject* start = ui.startMissionBtn.get();
    if (start && now >= nextStartTap_ && AutoplayDriver::reachable(*start, events)) {
        if (!startTapped_) Log::info("autoplay: pressing start");
        driver_.tap(*start, events);
        startTapped_ = true;
        nextStartTap_ = now + kTapRetrySeconds;
    }
    return false;
}

void AutoplayBot::findAimAnchor(const EventSystem& events) {
    const UI_Aim* aim = hud_.aimArea.get();
    const RectTransform* rect = aim ? aim->getComponent<RectTransform>() : nullptr;
    if (hud_.anchorFound || !rect) return;
    // The centre first, then a grid over the area: the first point where the area is topmost.
    const Rect r = rect->screenRect();
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps * kSteps; ++i) {
        const glm::vec2 p = i == 0 ? r.center()
                                   : r.min + r.size * glm::vec2(((i - 1) % kSteps + 0.5f) / kSteps,
                                                                ((i - 1) / kSteps + 0.5f) / kSteps);
        if (events.raycast(p) == &aim->gameObject()) {
            hud_.aimAnchor = p;
            hud_.anchorFound = true;
            return;
        }
    }
}

void AutoplayBot::play(GameController& mission, UIController& ui, const EventSystem& events, double now) {
    KitPlayer* player = mission._player.get();
    if (!player) return;
    const KitLook* look = player->look.get();
    AutoplayPlanner::View view;
    view.scene = &mission.scene();
    view.player = player;
    view.look = look;
    view.weapon = player->currentWeapon();
    view.level = mission.level.get();
    view.time = mission.time().time();
    view.random = &mission.random();
    if (look) turnLag_.shown(glm::vec2(look->horizontalDelta, look->verticalDelta));
    view.turnPending = turnLag_.pending();
    const AutoplayIntent intent = planner_.plan(view);
    findHud(mission.scene());

    const TouchJoystick* stick = hud_.joystick.get();
    driver_.steer(stick ? stick->getComponent<RectTransform>() : nullptr, intent.stick);

    findAimAnchor(events);
    const UI_Aim* aim = hud_.aimArea.get();
    const KitInput* aimingInput = player->input.get();
    const bool aiming = aimingInput && aimingInput->zoomHold;
    const float perDegree = look ? pixelsPerDegree(*look, mission.time().timeScale(), aiming) : 0.f;
    glm::vec2 turned(0.f);
    if (aim && hud_.anchorFound && perDegree > 0.f) {
        const glm::vec2 axes = axisScale(*look);
        const glm::vec2 moved =
            driver_.drag(aim->getComponent<RectTransform>(), hud_.aimAnchor, intent.turn * perDegree * axes);
        turned = moved / perDegree / axes;
    }
    turnLag_.sent(turned);

    // A semi-automatic gun fires once per press: lift the finger every other frame.
    bool fire = intent.fire;
    if (fire && view.weapon && !view.weapon->automatic && driver_.fireHeld()) fire = false;
    const bool wasHeld = driver_.fireHeld();
    driver_.holdFire(ui.fireButton.get(), fire, &events);
    if (driver_.fireHeld() && !wasHeld) ++firePresses_;
    driver_.holdCrouch(hud_.crouchButton.get(), intent.crouch, &events);
    // The bomb button shows once the bomb is carried and takes presses at the planting place.
    if (const GameObject* bomb = ui.bombBtn.get();
        bomb && pressable(*bomb) && AutoplayDriver::reachable(*bomb, events)) {
        if (now >= nextBombTap_) Log::info("autoplay: pressing the bomb button");
        tapThrottled(bomb, events, now, nextBombTap_);
    }
    // The AIM button toggles aiming down the sights; the kit's input holds the current state.
    if (const KitInput* in = player->input.get(); in && in->zoomHold != intent.zoom)
        tapThrottled(hud_.aimButton.get(), events, now, nextAimTap_);
    if (intent.reload) tapThrottled(hud_.reloadButton.get(), events, now, nextReloadTap_);
}

void AutoplayBot::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Audio) return;
    tappedThisFrame_ = false;
    GameController* mission = GameController::instance.get();
    if (!mission) {
        if (mission_.get() == nullptr &&
            (driver_.stickHeld() || driver_.aimFingerDown() || driver_.fireHeld()))
            driver_.releaseAll();
        if (const EventSystem* events = EventSystem::find(engine); menu_ && events)
            menu_->step(engine, *events, driver_, *source_, engine.clock().unscaledTime());
        return;
    }
    if (mission_.get() != mission) newMission(*mission);
    if (mission->missionCompleted() || mission->gameOver()) {
        const bool won = mission->missionCompleted();
        if (!over_) {
            Log::info("autoplay: mission over, hands off");
            if (menu_) menu_->missionEnded(won);
        }
        over_ = true;
        driver_.releaseAll();
        const UIController* ui = UIController::instanse.get();
        const EventSystem* events = EventSystem::find(engine);
        const double now = engine.clock().unscaledTime();
        if (takesRewardedVideos_ && mode_ != AutoplayMode::Passive && won && ui && events)
            resultPanel_.step(*ui, *events, driver_, now);
        if (menu_ && ui && events) leaveThroughMenu(*ui, *events, engine, now, won);
        return;
    }
    UIController* ui = UIController::instanse.get();
    const EventSystem* events = EventSystem::find(engine);
    if (!ui || !events) return;
    // Taps are timed on the unscaled clock (a hint stops the game clock); the planner on game time.
    const double now = engine.clock().unscaledTime();
    if (!pressStart(*ui, *events, now)) return;
    if (mode_ == AutoplayMode::Passive) return;
    play(*mission, *ui, *events, now);
}

} // namespace strike
