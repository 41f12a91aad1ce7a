#pragma once
// MissionOutcome: how the mission ends and what it pays. A mission ends once: the first of
// completion and game over wins, and neither pays or shows its panel a second time. The reward
// is kills × 100 + headshots × 50 + the shown health × 0.5 (truncated); the HUD credits it.
//
// The health kept here is the one the HUD shows: the controller copies the kit's hit points into
// it every frame, and takePlayerDamage lowers it in between.

#include <string>

namespace strike {

class GameController;

class MissionOutcome {
public:
    // The figures of the mission-complete panel.
    struct Reward {
        int kills = 0;
        int enemiesReward = 0;
        int headShots = 0;
        int headshotsReward = 0;
        int health = 0;
        int healthBonusReward = 0;
    };

    bool playing() const { return state_ == State::Playing; }
    // Completion: all kills, the hostages reached, or the bomb level cleared.
    bool completed() const { return state_ == State::Completed; }
    bool gameOver() const { return state_ == State::GameOver; }

    int playerHP() const { return playerHP_; }
    int headShots() const { return headShots_; }
    // The per-frame copy of the kit's hit points (truncated toward zero).
    void showHealth(int hitPoints) { playerHP_ = hitPoints; }

    // What this mission pays for `kills`, with the headshots and health so far.
    Reward reward(int kills) const;

    // Each takes the controller whose scene references it uses.
    void addHeadShot(GameController& gc);
    // Ends the mission in completion and pays it; does nothing once it has ended.
    void setMissionCompleted(GameController& gc);
    // Ends the mission in game over (music silenced, clock frozen 1.5 s later); does nothing once
    // it has ended.
    void setGameOver(GameController& gc);
    // Lowers the shown health (clamped to 0..100); at 0 the mission is over.
    void takePlayerDamage(GameController& gc, int damageVal);
    // The double-reward video's completion: type "DoubleReward" doubles the reward.
    void addRewardAfterWatchingAd(GameController& gc, const std::string& type);

    // The objectives' ends, which pay nothing. Completes a mission in play; false when it had
    // already ended.
    bool completeUnpaid();
    // Completes the mission unless it ended in game over (an earlier completion stays one).
    bool completeUnlessLost();

private:
    enum class State { Playing, Completed, GameOver };

    State state_ = State::Playing;
    int playerHP_ = 100;
    int headShots_ = 0;
};

} // namespace strike
