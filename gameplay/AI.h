#pragma once
// AI: the behaviour of every enemy character (and of any friendly non-player character) in a
// mission. Several times a second it decides whether the character can see or hear a target,
// chases and turns toward it, shoots at it in timed bursts, and otherwise stands guard or patrols
// its waypoints on the navigation mesh. It drives the character's NavMeshAgent, its Animator
// ("AnimState" 0 idle, 1 walk, 2 run, 3 shoot; trigger "Attack"), its KitNpcGun, and two
// positional audio sources (footsteps and voice) that it adds each time it is enabled.
//
// Behaviour loops are waiting routines on the scaled clock (a time scale of 0 halts them): the
// stand-watch, patrol and attack loops tick every 0.3 s, the burst (`Shoot`), the turn
// (`RotateTowards`), the footstep loop and the model-yaw loop beside them. Stopping all routines
// (SpawnNPC, or the health component on death) ends every one of them.
//
// The behaviour loops live here: AI.cpp (set-up, life cycle, operations called by others),
// AIAttack.cpp (attack loop, burst, search), AIMovement.cpp (travel, speed, waypoints, stand-watch
// and patrol loops, turning), AIOrders.cpp (orders from the player). Parts with state of their own
// do the rest: AIPerception (the sight and hearing test and what it found), AIVoice (taunts, alert
// and order lines, jokes) and AIGait (footsteps and the model's yaw offset).
//
// The fields the kit's roster, weapon and health share with the behaviour (faction, hunter flag,
// eye height, target, heard and attacked flags, the player links, the agent and the voice source)
// live in the KitNpcCharacter base under the same names. Configuration fields are copied when a
// template is instantiated; run-time state starts afresh in the copy (the audio sources are added
// again when the copy is enabled).

#include "gameplay/AIGait.h"
#include "gameplay/AIPerception.h"
#include "gameplay/AIVoice.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/kit/KitNpcCharacter.h"
#include "platform/physics/RaycastHit.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace strike {

class AI;
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class KitMover;
class KitNpcGun;
class KitNpcHealth;
class KitNpcRoster;
class KitPatrolRoute;
class KitWeapon;
class KitWeaponRack;
class MeshRenderer;
class NavMeshAgent;
class Scene;
class Transform;

// The classification tag of an enemy template. The behaviour never branches on it.
enum class EnemyType { Soldier = 0, Dog = 1 };

// Template values of AI: set on the enemy template, copied by Instantiate, some overwritten by
// SetMyReady. World units, seconds of scaled game time, degrees.
struct AISettings {
    EnemyType enemyType = EnemyType::Soldier;
    // A kit spawner has already called SpawnNPC; when false the character spawns itself when
    // enabled. Also slows a patrolling character to walking pace after its first waypoint.
    bool spawned = false;
    float randomSpawnChance = 1.f; // [0, 1] chance the character stays in the scene at start
    bool standWatch = false;       // guard post instead of patrol
    bool patrolOnce = false;       // a single pass over the waypoints, then the last one is the post
    bool walkOnPatrol = true;      // walk (not run) between waypoints
    Ref<KitPatrolRoute> waypointGroup;
    int firstWaypoint = 1;         // 1-based index into the waypoint list
    bool followOnUse = false;      // the player may order this character to follow or stay
    bool followPlayer = false;     // currently following the player
    bool orderedMove = false;      // ordered to run to startPosition
    float pickNextDestDist = 2.5f; // arrival radius for waypoints, posts and following
    float runSpeed = 6.f, walkSpeed = 1.f;
    float speedAmt = 1.f;         // speed of the next travel command
    float shootRange = 15.f;      // stops and fires within it
    float attackRange = 30.f;     // detection and pursuit range
    float listenRange = 30.f;     // hears gunfire within it
    float shootAngle = 3.f;       // widest horizontal angle between facing and aim that fires
    float delayShootTime = 0.35f; // wind-up before a burst, and part of the pause after it
    float shotDuration = 0.f;     // base pause after a burst

    // --- voice ---
    std::vector<std::shared_ptr<AudioClip>> tauntSnds, alertSnds;
    float tauntDelay = 2.f;   // least seconds between voice lines
    float tauntChance = 0.5f; // per attack tick
    float tauntVol = 0.7f, alertVol = 0.7f;
    bool cancelAttackTaunt = false; // firing a burst cuts the voice line off
    std::shared_ptr<AudioClip> stayFx1, stayFx2, followFx1, followFx2, jokeFx, jokeFx2;
    int jokeActivate = 33; // rapid uses in a row before a joke line
    float vocalVol = 0.7f;

    // --- footsteps and model ---
    std::vector<std::shared_ptr<AudioClip>> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.f, runStepTime = 1.f; // seconds between footsteps
    Ref<Transform> objectWithAnims;              // the model with the Animator; empty: own transform
    float idleYaw = 0.f, movingYaw = 0.f;        // model yaw offset standing / moving, degrees
};

class AI : public KitNpcCharacter, public AISettings {
public:
    AI() = default;
    // Copies the template values; the run-time state starts afresh.
    AI(const AI& other);
    ~AI() override = default;

    // --- engagement state the behaviour loops and the perception share (run time, never copied;
    // open so that a test can stage a moment of an engagement) ---
    bool heardTarget = false;    // heard another character's gunfire
    float timeout = 0.f;         // keeps searching until then after losing the target
    float attackRangeAmt = 30.f; // working range: attackRange, × 6 for 6 s after being hurt
    float attackTime = -16.f;    // last burst + 2 s
    bool attackFinished = true;  // false while a burst runs; travel commands are dropped then

    // --- what the last sight and hearing test found ---
    bool targetVisible() const { return perception_.targetVisible(); }
    const glm::vec3& targetPos() const { return perception_.targetPos(); }
    const glm::vec3& targetDirection() const { return perception_.targetDirection(); }
    float targetDistance() const { return perception_.targetDistance(); }
    // Every hit of the last sight ray; the pointers inside are valid until the end of that frame.
    const std::vector<RaycastHit>& hits() const { return perception_.hits(); }
    // The target hit of the last successful sight test (same validity).
    const RaycastHit& attackHit() const { return perception_.attackHit(); }
    bool sightBlocked() const { return perception_.sightBlocked(); }
    bool pursueTarget() const { return perception_.pursueTarget(); } // the target is the player's lean point
    float spawnTime() const { return perception_.spawnTime(); }
    bool collisionState() const { return perception_.collisionState(); } // player-capsule collisions off
    KitWeapon* playerWeaponComponent() const; // the player's weapon as last sampled by hearing

    // --- voice, gait and movement state ---
    float lastTauntTime() const { return voice_.lastTauntTime(); }
    bool alertTaunt() const { return voice_.alertTaunt(); } // the alert line of this engagement has played
    int jokeCount() const { return voice_.jokeCount(); }
    float jokePlaying() const { return voice_.jokePlaying(); }
    float stepInterval() const { return gait_.stepInterval(); } // footstep period; -1 when standing
    float yawAmt() const { return gait_.yawAmt(); }
    AudioSource* footstepsFx() const;                                 // the voice source is vocalFx
    const glm::vec3& startPosition() const { return startPosition_; } // the post
    Transform* curWayPoint() const;
    bool turning() const { return turning_; }
    bool cancelRotate() const { return cancelRotate_; }
    float commandedTime() const { return commandedTime_; }
    float lastRunTime() const { return lastRunTime_; }

    // --- finding the player ---
    // The player object and the weapon object, as the camera publishes them.
    struct PlayerLinks {
        GameObject* playerObj = nullptr;
        GameObject* weaponObj = nullptr;
    };
    // The camera feeds this; without a source (or when it gives no player) the scene's KitPlayer
    // and its weapon object are used. An empty function clears the source.
    static void setPlayerSource(std::function<PlayerLinks()> source);
    static PlayerLinks findPlayer(Scene& scene);

    // --- set-up called by other parts ---
    // The spawner's hand-over: behaviour switches, hit points and damage per shot, then enables
    // this component, the health component and the NPC weapon, in that order.
    void SetMyReady(KitPatrolRoute* wp, bool walkPatrol, bool stand, bool hunt, bool patrol, float hitP,
                    float dam);
    // Model with the animations, the weapon's muzzle-flash renderer and its burst length; then
    // enables the same three components.
    void SetAnimObject(Transform* a, MeshRenderer* m, int f);
    void ChangeFaction(int factionChange);

    // --- perception and attack ---
    void CanSeeTarget();
    // The position is not used: the character runs to its target's current position.
    void SearchTarget(const glm::vec3& position);
    Routine AttackTarget();
    Routine Shoot();

    // --- movement ---
    void SpawnNPC();
    void TravelToPoint(const glm::vec3& position);
    void SetSpeed(float speed);
    void InitializeAnim();
    // Next waypoint of the ping-pong walk from 0-based index `curWaypointNumber`.
    Transform* PickNextWaypoint(Transform* currentWaypoint, int curWaypointNumber);
    // A turn toward `position` at `rotationSpeed` (fraction of the remaining turn per second) for
    // at most `turnTimer` seconds. Start it under kRotateRoutine so that a new turn can stop it.
    Routine RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    Routine StandWatch();
    Routine Patrol();
    Routine PlayFootSteps();
    Routine UpdateModelYaw();

    // --- orders from the player ---
    void CommandNPC();
    void GoToPosition(const glm::vec3& position, bool runToPos);

    static constexpr const char* kRotateRoutine = "RotateTowards";
    static constexpr std::size_t kRoutineCapacity = 12;
    static constexpr const char* kNavmeshMissing = "<color=red>NPC can't find Navmesh:</color> Please bake "
                                                   "Navmesh for this scene or reposition NPC closer to "
                                                   "navmesh.";

protected:
    void onEnable() override;
    void start() override;

private:
    friend class AIPerception;
    friend class AIVoice;

    // --- set-up (AI.cpp) ---
    void linkPlayer();
    AudioSource& addPositionalSource(float volume);
    void resetSharedState();
    // --- the target (AI.cpp) ---
    bool targetIsPlayerOrLean() const;
    bool targetIsLean() const;
    bool targetIsEnabledCharacter() const;
    Transform* leanPointTransform() const;
    // --- attack (AIAttack.cpp) ---
    bool attackTick(bool& shoot); // false: the attack loop ends
    void engageVisibleTarget(float distance, bool& shoot);
    bool searchOrGiveUp();
    void startTurn(const glm::vec3& position, float rotationSpeed, float turnTimer, bool attacking);
    // --- movement (AIMovement.cpp) ---
    void stopMoving();
    void setFollowSpeed();
    bool patrolMove(const glm::vec3& wp); // false: the patrol loop ends
    void standWatchMove();
    void setAnimState(int state);
    float distanceTo(const glm::vec3& point) const;

    float now() const;
    static std::function<PlayerLinks()>& playerSource();

    // --- links ---
    Ref<Transform> myTransform_;
    glm::vec3 upVec_{0.f, 1.f, 0.f};
    Ref<GameObject> playerObj_;
    Ref<KitWeaponRack> playerWeaponRackComponent_;
    Ref<KitNpcGun> npcWeaponComponent_;
    Ref<KitNpcHealth> healthComponent_;
    Ref<GameObject> NPCMgrObj_;
    Ref<KitNpcRoster> registryComponent_;
    Ref<Animator> animator_; // on objectWithAnims

    // --- turning and movement ---
    bool turning_ = false, cancelRotate_ = false;
    float lastRunTime_ = 0.f;
    glm::vec3 startPosition_{0.f};
    Ref<Transform> curWayPoint_;
    bool countBackwards_ = false;
    float commandedTime_ = 0.f;
    bool animInit_ = false, animInitialized_ = false;

    AIPerception perception_;
    AIVoice voice_;
    AIGait gait_;
};

} // namespace strike
