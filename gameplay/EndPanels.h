#pragma once
// EndPanels: the panels a mission ends on — mission complete with its reward breakdown, game over
// and hostage level complete (the bomb level's panel is shown by the mission controller). The
// mission-complete panel pays: the next level is unlocked, and the scene's running reward total
// is credited to "dollars" whole on every call. A rewarded video doubles the reward once more.
//
// Every sum saturates: a huge total pins at the 32-bit limit instead of wrapping negative.

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

#include <optional>

namespace strike {

class GameObject;
class UIController;

class EndPanels {
public:
    int totalTemp2() const { return totalTemp2_; }
    int totalRewardEarned() const { return totalRewardEarned_; }

    void showMissionCompleteUI(UIController& ui, int enemiesKilled, int enemiesReward, int headShots,
                               int headshotsReward, int healthRemaining, int healthBonusReward);
    void doubleReward(UIController& ui);
    static void showGameOver(UIController& ui);
    static void showHostageLevelComplete(UIController& ui);

private:
    // Whether the advertising manager has a rewarded video ready; nullopt when the game has no
    // advertising manager, in which case the double-reward button is left alone.
    static std::optional<bool> rewardedVideoReady();
    // Scale to `from`, show, tween to scale 1 (the mission-complete reveals).
    static void reveal(const Ref<GameObject>& part, float from, float duration, Ease ease);

    int totalTemp2_ = 0;        // running total of the rewards paid in this scene
    int totalRewardEarned_ = 0; // the total shown on the mission-complete panel
};

} // namespace strike
