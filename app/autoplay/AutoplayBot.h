#pragma once
// AutoplayBot: plays a mission through the same input paths a player uses. An engine service,
// so it outlives scene loads: whenever a mission controller is live it taps the briefing's start
// button, then (mission mode) lets the planner choose what to do each frame and its driver
// touch the HUD — the joystick to walk, the aim area to turn, the fire, aim, reload and bomb
// buttons — through a ScriptedInputSource on the engine's Input. Passive mode presses start (and
// closes hint panels) and then leaves the controls alone. Once the mission ends every finger
// lifts; on a won mission's result panel the mission bot takes the double reward when it is
// offered and it was told to take rewarded videos (AutoplayResultPanel); otherwise the end panels
// are left alone (the run ends by itself). A bot told to follow the menus also plays the menu
// scene (AutoplayMenu) and leaves each ended mission through its panel's MENU button, once any
// double reward it took has been paid.
//
// It decides in FramePhase::Audio, after the frame's updates, physics sync and tweens, so its
// touches arrive in the next frame's input phase like a real finger's.

#include "app/autoplay/AutoplayDriver.h"
#include "app/autoplay/AutoplayMenu.h"
#include "app/autoplay/AutoplayMode.h"
#include "app/autoplay/AutoplayPlanner.h"
#include "app/autoplay/AutoplayResultPanel.h"
#include "app/autoplay/AutoplayTurnLag.h"
#include "platform/core/Ref.h"
#include "platform/core/Service.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace strike {

class EventSystem;
class GameController;
class GameObject;
class Scene;
class ScriptedInputSource;
class TouchJoystick;
class UIController;
class UI_Aim;

class AutoplayBot final : public Service {
public:
    // Seconds between repeated taps of the same button while the game has not answered yet.
    static constexpr double kTapRetrySeconds = 0.5;

    // Adds the bot's input source to the engine's Input; without an Input service the bot logs
    // once and does nothing.
    AutoplayBot(Engine& engine, AutoplayMode mode);
    ~AutoplayBot() override;

    // Adds the bot to `engine` (after its Input service).
    static AutoplayBot& install(Engine& engine, AutoplayMode mode);

    void onPhase(FramePhase phase, Engine& engine) override;

    AutoplayMode mode() const { return mode_; }
    // The bot goes through the menus with these orders, and back to them after each mission.
    void followMenus(AutoplayMenu::Orders orders) { menu_.emplace(std::move(orders)); }
    const AutoplayMenu* menu() const { return menu_ ? &*menu_ : nullptr; }
    // Whether the bot watches the rewarded videos the game offers (off by default, so a run's
    // figures do not depend on the advertising network).
    void setTakesRewardedVideos(bool take) { takesRewardedVideos_ = take; }
    // Whether the start button was tapped in the current mission.
    bool startTapped() const { return startTapped_; }
    // How many times the fire finger went down since the bot was made.
    int firePresses() const { return firePresses_; }
    const AutoplayPlanner& planner() const { return planner_; }

private:
    struct Hud {
        Ref<TouchJoystick> joystick;
        Ref<UI_Aim> aimArea;
        Ref<GameObject> reloadButton;
        Ref<GameObject> crouchButton;
        Ref<GameObject> aimButton;
        glm::vec2 aimAnchor{0.f};
        bool anchorFound = false;
    };

    void newMission(GameController& mission);
    void findHud(Scene& scene);
    void dismissHint(UIController& ui, const EventSystem& events, double now);
    bool pressStart(UIController& ui, const EventSystem& events, double now);
    void play(GameController& mission, UIController& ui, const EventSystem& events, double now);
    void findAimAnchor(const EventSystem& events);
    void tapThrottled(const GameObject* button, const EventSystem& events, double now, double& next);
    void leaveThroughMenu(const UIController& ui, const EventSystem& events, Engine& engine, double now,
                          bool won);

    AutoplayMode mode_;
    // Only when the engine has no Input: a source nothing reads, so the driver always has one.
    std::unique_ptr<ScriptedInputSource> orphanSource_;
    ScriptedInputSource* source_;
    AutoplayDriver driver_;
    AutoplayPlanner planner_;
    AutoplayTurnLag turnLag_;
    AutoplayResultPanel resultPanel_;
    std::optional<AutoplayMenu> menu_;
    std::optional<double> endPanelSeenAt_;
    std::optional<double> doubleRewardTappedAt_;
    double nextMenuTap_ = 0.0;
    Ref<GameController> mission_;
    Hud hud_;
    bool startTapped_ = false;
    bool takesRewardedVideos_ = false;
    bool hudSeen_ = false; // the mission has started: the HUD has been shown once
    bool over_ = false;
    bool tappedThisFrame_ = false;
    int firePresses_ = 0;
    double nextStartTap_ = 0.0;
    double nextReloadTap_ = 0.0;
    double nextBombTap_ = 0.0;
    double nextAimTap_ = 0.0;
    double nextHintTap_ = 0.0;
};

} // namespace strike
