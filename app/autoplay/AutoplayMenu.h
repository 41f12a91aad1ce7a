#pragma once
// AutoplayMenu: the bot's way through the menu scene, by taps and the mouse wheel only, as a
// player goes: any popup is answered (its second button, "No", when it has one, else its first),
// the main menu's Play, the level to play on the level selection and Next, then in the weapon
// store the gun to fight with, equipped, and Next; the loading screen takes it into the mission.
//
// In a campaign the level is the one after the last won this run (1 to kCampaignLevels); the bot
// first buys, with cash, the best gun it can afford that beats every gun it owns, and watches
// rewarded videos toward the locked gun nearest to unlocking while the network has them (a few
// per visit). Otherwise the level is the ordered one when it is unlocked (else the highest
// unlocked) and the gun the ordered one when owned. "Best" is the most damage per second.
//
// One tap at most per step, and a tap at most every kTapRetrySeconds, so the screens answer
// before the next one.

#include <optional>
#include <string>
#include <vector>

namespace strike {

class AutoplayDriver;
class Engine;
class EventSystem;
class GameObject;
class ScriptedInputSource;
class UIManager;
class UILevelSelection;
class WeaponStore;

class AutoplayMenu {
public:
    static constexpr int kCampaignLevels = 8;
    static constexpr int kAttemptsPerLevel = 3;
    static constexpr int kVideosPerVisit = 3;
    static constexpr double kTapRetrySeconds = 0.5;

    struct Orders {
        bool campaign = false;
        int level = 0;             // single run: the level to play; 0 for the highest unlocked
        std::optional<int> weapon; // single run: the gun to equip when owned
        bool takesRewardedVideos = false;
        std::vector<float> weaponWorth; // damage per second by store position
    };

    explicit AutoplayMenu(Orders orders) : orders_(std::move(orders)) {}

    // One step in a live menu scene, on the unscaled clock `now`.
    void step(Engine& engine, const EventSystem& events, AutoplayDriver& driver, ScriptedInputSource& wheel,
              double now);
    // A mission this run reached its end.
    void missionEnded(bool won);

    // Nothing more to play: the single mission is over, the campaign is won, or a campaign level
    // was lost kAttemptsPerLevel times.
    bool finished() const;
    int levelsCompleted() const { return levelsCompleted_; }
    int missionsEnded() const { return missionsEnded_; }
    const Orders& orders() const { return orders_; }

private:
    bool answerPopup(const UIManager& menu, const EventSystem& events, AutoplayDriver& driver);
    bool chooseLevel(const UILevelSelection& levels, const EventSystem& events, AutoplayDriver& driver,
                     ScriptedInputSource& wheel);
    bool shop(Engine& engine, WeaponStore& store, const EventSystem& events, AutoplayDriver& driver,
              ScriptedInputSource& wheel);
    bool equipAndGo(WeaponStore& store, const EventSystem& events, AutoplayDriver& driver,
                    ScriptedInputSource& wheel);
    // Shows weapon `index` (scrolling the list to it), or presses `button` once it shows.
    bool display(WeaponStore& store, std::size_t index, const EventSystem& events, AutoplayDriver& driver,
                 ScriptedInputSource& wheel);
    // Taps `button`, or turns the wheel over its scrolling list until it can.
    bool reach(const GameObject& button, const EventSystem& events, AutoplayDriver& driver,
               ScriptedInputSource& wheel);
    float worth(std::size_t weapon) const;
    int wantedLevel(const UILevelSelection& levels);

    Orders orders_;
    double nextTap_ = 0.0;
    int levelsCompleted_ = 0;
    int missionsEnded_ = 0;
    int failedAttempts_ = 0;
    int videosThisVisit_ = 0;
    bool inStore_ = false;
    bool warnedLocked_ = false;
};

} // namespace strike
