#pragma once
// BombObjective: the bomb level. The bomb is picked up (its button shows, not pressable), carried
// to the planting place (pressable), planted (the level's bomb timers start), and its explosion
// hurts the player when close, else every enemy; kBombFollowUpSeconds after planting the player
// is moved on, and as long after the explosion the bomb level's panel shows and the mission
// counts as completed.

#include "platform/core/Ref.h"

#include <vector>

namespace strike {

class GameController;
class KitNpcHealth;
class MissionOutcome;

class BombObjective {
public:
    // The player closer than kBlastRadius world units takes kPlayerDamage and nobody else is hurt;
    // farther away every enemy takes kEnemyDamage.
    static constexpr float kBlastRadius = 7.f;
    static constexpr float kPlayerDamage = 200.f;
    static constexpr float kEnemyDamage = 100.f;
    static constexpr float kFollowUpSeconds = 2.f;

    bool planted() const { return planted_; }

    // Each takes the controller whose scene references it uses.
    void showBombBtn(GameController& gc);
    void enablePlantBomb(GameController& gc);
    // Plants once, and only through a bomb button that is shown and pressable.
    void plantBombOnClick(GameController& gc);
    void ChangePlayerPosition(GameController& gc);
    void detotanteBomb(GameController& gc);
    void clearBombLevel(GameController& gc, MissionOutcome& outcome);

private:
    bool planted_ = false;
    std::vector<Ref<KitNpcHealth>> blastTargets_; // reused by detotanteBomb
};

} // namespace strike
