#pragma once
// AutoplayPlanner: the mission bot's decisions, made once per frame from what a player could
// see of the level: which enemy to fight (one in sight first, one that just shot the player
// before all), the navigation path to it (corners followed one by one), where to look, when to
// aim down the sights, when to fire (the ray along the weapon's aim meets that enemy) and when
// to reload (when the magazine runs low and nobody is in sight). On bomb and hostage levels it
// walks to the level's objective triggers in content order and fights only enemies in sight
// near its way; once the bomb is planted it walks clear of the blast.
// It writes nothing into the game: the bot turns its intent into touches.
//
// It does not crouch to fight: a crouched eye drops behind low cover that a standing one sees
// over, so the enemy keeps going in and out of sight and the aim with it.
//
// Aiming goes through the aim drag, which the look shows a frame or two late: the planner takes
// the turn still on its way (View::turnPending) off its aim error, so it does not turn twice.
//
// One line goes to the log per decision change (target picked, target killed, objective
// reached, bomb clear) and per hit the player takes (who hit, the health left), never per
// frame. The path buffers are reused, so planning does not allocate once a level runs.

#include "gameplay/LevelController.h"
#include "gameplay/SceneTrigger.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/nav/NavPath.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace strike {

class KitLook;
class Random;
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
    bool zoom = false;    // aim down the sights (the AIM button toggles it)
};

class AutoplayPlanner {
public:
    // How well the bot plays. The default is the mission bot's: aimed down the sights, at the
    // head, turning at once and firing when its ray meets the enemy.
    struct Style {
        bool aimDownSights = true;
        bool headShots = true;
        // Seconds after a new enemy is picked before the bot turns on it and fires.
        double reactionSeconds = 0.0;
        // Degrees the aim point sits off the body; a new direction every kAimErrorSeconds.
        float aimErrorDegrees = 0.f;
        // Fires when the crosshair is within this many degrees of its aim point, whatever the
        // ray meets (a new player pulls the trigger when the crosshair is near); 0: only when
        // the weapon's ray meets the enemy.
        float fireWithinDegrees = 0.f;
    };
    // A new player: hip fire at the body, 0.4 s to react, about 2 degrees off.
    static Style casualStyle() { return Style{false, false, 0.4, 2.f, 1.5f}; }
    static constexpr double kAimErrorSeconds = 0.6;

    // What the planner reads; every pointer may be null (the planner then stands still).
    struct View {
        Scene* scene = nullptr;
        KitPlayer* player = nullptr;
        const KitLook* look = nullptr;
        const KitWeapon* weapon = nullptr;
        LevelController* level = nullptr;
        double time = 0.0;          // seconds of game time
        Random* random = nullptr;   // draws the casual aim error; null: no error
        glm::vec2 turnPending{0.f}; // degrees of turn sent that the look has not shown yet
    };

    // Joystick push while walking: below the sprint threshold, so the player can still fire.
    static constexpr float kWalkPush = 0.8f;
    // Closer than this (world units) to a target in sight the bot stops walking and shoots; never
    // farther than kStandShare of the weapon's range.
    static constexpr float kStandAndShoot = 22.f;
    static constexpr float kStandShare = 0.8f;
    // On objective levels only enemies in sight within this range are fought (and whoever shoots
    // the player).
    static constexpr float kObjectiveFightRange = 25.f;
    // An enemy that hurt the player this recently is fought first when it is in sight.
    static constexpr double kAttackerMemorySeconds = 1.5;
    // Share of the aim error (less the turn on its way) turned per frame, and the limit.
    static constexpr float kTurnGain = 0.8f;
    static constexpr float kMaxTurnPerFrame = 15.f;
    // Reload between fights once the magazine is down to this share.
    static constexpr float kReloadShare = 0.5f;
    // Seconds between path and target refreshes.
    static constexpr double kRepathSeconds = 0.5;
    static constexpr double kRetargetSeconds = 1.0;
    // A corner closer than this (horizontal world units) counts as reached.
    static constexpr float kCornerReached = 0.5f;
    // Where the bot waits for a planted bomb: this far beyond the blast radius, on the mesh.
    static constexpr float kBlastMargin = 6.f;

    void setStyle(const Style& style) { style_ = style; }
    const Style& style() const { return style_; }

    AutoplayIntent plan(const View& view);
    // Forgets the level (a new scene or a new mission).
    void reset();

    KitNpcHealth* target() const { return target_.get(); }
    const NavPath& path() const { return path_; }
    // Where the bot walks to wait for the planted bomb, once it has chosen.
    const std::optional<glm::vec3>& blastShelter() const { return shelter_; }

private:
    void readObjectives(const View& view);
    SceneTrigger* pendingObjective();
    const GameObject* plantedBomb(const View& view) const;
    void pickTarget(const View& view, bool objectiveLevel);
    KitNpcHealth* recentAttacker(const View& view) const;
    // In sight: the chest or the head.
    bool sees(const View& view, const KitNpcHealth& enemy) const;
    bool seesPoint(const View& view, const KitNpcHealth& enemy, const glm::vec3& point) const;
    void fight(const View& view, KitNpcHealth& enemy, bool visible, AutoplayIntent& out);
    void shootAt(const View& view, const KitNpcHealth& enemy, AutoplayIntent& out);
    glm::vec3 aimPointOf(const View& view, const KitNpcHealth& enemy);
    void clearBlast(const View& view, const glm::vec3& bomb, AutoplayIntent& out);
    void walkTowards(const View& view, const glm::vec3& goal, AutoplayIntent& out, bool faceWay);
    void aimAt(const View& view, const glm::vec3& point, AutoplayIntent& out) const;
    bool onTarget(const View& view, const KitNpcHealth& enemy) const;
    void noteTarget(KitNpcHealth* enemy, double now);
    void noteHurt(const View& view);
    void decide(const std::string& line);

    // An enemy in the running for the next target; `order` is its place in the roster.
    struct Candidate {
        KitNpcHealth* enemy;
        float distance;
        int order;
    };

    Style style_;
    Ref<KitNpcHealth> target_;
    std::vector<Candidate> candidates_; // reused by pickTarget
    double reactAt_ = 0.0;              // the current target is turned on from this game time
    glm::vec2 aimError_{0.f};           // degrees: x yaw, y pitch
    double nextAimError_ = 0.0;
    bool hadTarget_ = false;
    std::string targetName_;
    double nextRetarget_ = 0.0;
    NavPath path_;
    NavPath probe_; // the shelter search's paths
    std::size_t corner_ = 0;
    double nextRepath_ = 0.0;
    Ref<LevelController> objectivesOf_;
    std::vector<Ref<SceneTrigger>> objectives_;
    Ref<SceneTrigger> heading_; // the objective walked to
    std::optional<glm::vec3> shelter_;
    bool shelterReached_ = false;
    std::optional<float> lastHitPoints_; // as of the last frame planned
    std::string lastDecision_;
};

} // namespace strike
