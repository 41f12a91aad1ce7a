#pragma once
// AutoplayPlanner: the mission bot's decisions, made once per frame from what a player could
// see of the level: which enemy to hunt (the nearest live one, a visible one first), the
// navigation path to it (corners followed one by one), where to look, when to fire (the ray
// along the weapon's aim meets that enemy) and when to reload. On bomb and hostage levels it
// walks to the level's objective triggers in content order and fights only enemies in sight.
// It writes nothing into the game: the bot turns its intent into touches.
//
// One line goes to the log per decision change (target picked, target killed, objective
// reached), never per frame. The path buffer is reused, so planning does not allocate once a
// level runs.

#include "gameplay/LevelController.h"
#include "gameplay/SceneTrigger.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/nav/NavPath.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace strike {

class KitLook;
class KitPlayer;
class KitWeapon;
class Scene;

// What the bot wants to do this frame.
struct AutoplayIntent {
    glm::vec2 stick{0.f}; // joystick push: x sideways (right positive), y forward, length <= 1
    glm::vec2 turn{0.f};  // degrees to turn this frame: x yaw (right positive), y pitch (up positive)
    bool fire = false;    // hold the fire button
    bool reload = false;  // tap the reload button
    bool crouch = false;  // hold the crouch button
};

class AutoplayPlanner {
public:
    // What the planner reads; every pointer may be null (the planner then stands still).
    struct View {
        Scene* scene = nullptr;
        KitPlayer* player = nullptr;
        const KitLook* look = nullptr;
        const KitWeapon* weapon = nullptr;
        LevelController* level = nullptr;
        double time = 0.0; // seconds of game time
    };

    // Joystick push while walking: below the sprint threshold, so the player can still fire.
    static constexpr float kWalkPush = 0.8f;
    // Closer than this (world units) to a visible target the bot stops walking and shoots.
    static constexpr float kStandAndShoot = 15.f;
    // On objective levels only enemies in sight within this range are fought.
    static constexpr float kObjectiveFightRange = 25.f;
    // Share of the aim error turned per frame (the turn shows one frame later), and the limit.
    static constexpr float kTurnGain = 0.5f;
    static constexpr float kMaxTurnPerFrame = 8.f;
    // Closer than this to a visible target the bot aims for the head rather than the chest.
    static constexpr float kHeadAimRange = 8.f;
    // Seconds between path and target refreshes.
    static constexpr double kRepathSeconds = 0.5;
    static constexpr double kRetargetSeconds = 1.0;
    // A corner closer than this (horizontal world units) counts as reached.
    static constexpr float kCornerReached = 0.5f;

    AutoplayIntent plan(const View& view);
    // Forgets the level (a new scene or a new mission).
    void reset();

    KitNpcHealth* target() const { return target_.get(); }
    const NavPath& path() const { return path_; }

private:
    void readObjectives(const View& view);
    SceneTrigger* pendingObjective();
    void pickTarget(const View& view, bool objectivesPending);
    bool sees(const View& view, const KitNpcHealth& enemy) const;
    void walkTowards(const View& view, const glm::vec3& goal, AutoplayIntent& out, bool faceWay);
    void aimAt(const View& view, const glm::vec3& point, AutoplayIntent& out) const;
    bool onTarget(const View& view) const;
    void decide(const std::string& line);

    Ref<KitNpcHealth> target_;
    bool hadTarget_ = false;
    std::string targetName_;
    double nextRetarget_ = 0.0;
    NavPath path_;
    std::size_t corner_ = 0;
    double nextRepath_ = 0.0;
    Ref<LevelController> objectivesOf_;
    std::vector<Ref<SceneTrigger>> objectives_;
    Ref<SceneTrigger> heading_; // the objective walked to
    std::string lastDecision_;
};

} // namespace strike
