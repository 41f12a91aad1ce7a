#pragma once
// HostageObjective: the hostage level. Reaching the hostages completes the mission with time
// frozen and no reward (no level is unlocked); their timer running out is game over.

namespace strike {

class GameController;
class MissionOutcome;

class HostageObjective {
public:
    // The hostages were reached: the hostage panel keeps the clock frozen whatever menu closes.
    bool saved() const { return saved_; }

    void setHostageLevelCompleted(GameController& gc, MissionOutcome& outcome);
    void hostagesBurnt(GameController& gc);

private:
    bool saved_ = false;
};

} // namespace strike
