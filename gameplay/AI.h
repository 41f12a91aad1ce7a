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
// Files: AI.cpp (set-up, life cycle, operations called by others), AIPerception.cpp (perception
// and watch step), AIAttack.cpp (attack loop, burst, search, voice lines), AIMovement.cpp (travel,
// speed, waypoints, stand-watch and patrol loops, turning, model yaw, footsteps), AIOrders.cpp
// (orders from the player).
//
// The fields the kit's roster, weapon and health share with the behaviour (faction, hunter flag,
// eye height, target, heard and attacked flags, the player links, the agent and the voice source)
// live in the KitNpcCharacter base under the same names. Configuration fields are copied when a
// template is instantiated; run-time state starts afresh in the copy (the audio sources are added
// again when the copy is enabled).

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/kit/KitNpcCharacter.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace strike {

class AI;
class Animator;
class AudioClip;
class AudioSource;
class Collider;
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

// Run-time state of AI. Never copied: a clone starts from these defaults.
struct AIState {
    // --- links ---
    Ref<Transform> myTransform;
    glm::vec3 upVec{0.f, 1.f, 0.f};
    Ref<GameObject> playerObj;
    Ref<KitWeaponRack> playerWeaponRackComponent;
    Ref<KitWeapon> playerWeaponComponent; // the player's weapon as last sampled by hearing
    Ref<KitNpcGun> npcWeaponComponent;
    Ref<KitNpcHealth> healthComponent;
    Ref<GameObject> NPCMgrObj;
    Ref<KitNpcRoster> registryComponent;
    Ref<Animator> animator;               // on objectWithAnims
    Ref<AudioSource> footstepsFx;         // the voice source is vocalFx
    std::vector<Ref<Collider>> colliders; // the character's own colliders, children included

    // --- perception and attack ---
    bool targetVisible = false;
    glm::vec3 targetPos{0.f}, targetDirection{0.f};
    float targetDistance = 0.f;
    // Every hit of the last sight ray; the pointers inside are valid until the end of that frame.
    std::vector<RaycastHit> hits;
    static constexpr std::size_t kSightHitCapacity = 32;
    static constexpr std::size_t kRoutineCapacity = 12;
    RaycastHit attackHit; // the target hit of the last successful sight test (same validity)
    bool sightBlocked = false;
    bool heardTarget = false;    // heard another character's gunfire
    bool pursueTarget = false;   // the target is the player's lean point
    float timeout = 0.f;         // keeps searching until then after losing the target
    float attackRangeAmt = 30.f; // working range: attackRange, × 6 for 6 s after being hurt
    float attackTime = -16.f;    // last burst + 2 s
    bool attackFinished = true;  // false while a burst runs; travel commands are dropped then
    bool turning = false, cancelRotate = false;
    bool alertTaunt = false; // the alert line of this engagement has played
    float lastTauntTime = 0.f;
    std::uint32_t searchMask = 1059841u; // layers 0, 10, 11, 13, 20
    float spawnTime = 0.f;
    bool collisionState = false; // collisions with the player's capsule are switched off

    // --- movement ---
    float lastRunTime = 0.f;
    glm::vec3 startPosition{0.f}; // the post
    Ref<Transform> curWayPoint;
    bool countBackwards = false;
    float commandedTime = 0.f, talkedTime = 0.f;
    int jokeCount = 0;
    float jokePlaying = 0.f;
    float stepInterval = 0.f; // footstep period; -1 when standing
    float yawAmt = 0.f;
    bool animInit = false, animInitialized = false;
};

class AI : public KitNpcCharacter, public AISettings, public AIState {
public:
    AI() = default;
    // Copies the template values; the run-time state starts afresh.
    AI(const AI& other);
    ~AI() override = default;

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
    static constexpr const char* kNavmeshMissing = "<color=red>NPC can't find Navmesh:</color> Please bake "
                                                   "Navmesh for this scene or reposition NPC closer to "
                                                   "navmesh.";

protected:
    void onEnable() override;
    void start() override;

private:
    // --- set-up (AI.cpp) ---
    void linkPlayer();
    AudioSource& addPositionalSource(float volume);
    void resetSharedState();
    // --- perception (AIPerception.cpp) ---
    bool WatchStep(); // true: the attack loop is due
    bool targetIsPlayerOrLean() const;
    bool targetIsLean() const;
    bool targetIsEnabledCharacter() const;
    bool hearPlayer(float distance);
    void handleLean(float distance);
    bool alert() const;
    void testSight(const glm::vec3& eye);
    bool walkHits() const;
    void sightBlockedByOther();
    void switchOffPlayerCollisions();
    Transform* leanPointTransform() const;
    // --- attack (AIAttack.cpp) ---
    bool attackTick(bool& shoot); // false: the attack loop ends
    void engageVisibleTarget(float distance, bool& shoot);
    void tauntOrAlert();
    bool searchOrGiveUp();
    void playVoiceLine(const std::vector<std::shared_ptr<AudioClip>>& clips, float volume);
    void playVoiceClip(const std::shared_ptr<AudioClip>& clip);
    void startTurn(const glm::vec3& position, float rotationSpeed, float turnTimer, bool attacking);
    // --- movement (AIMovement.cpp) ---
    void stopMoving();
    void setFollowSpeed();
    bool patrolMove(const glm::vec3& wp); // false: the patrol loop ends
    void standWatchMove();
    void setAnimState(int state);
    float distanceTo(const glm::vec3& point) const;
    // --- orders (AIOrders.cpp) ---
    void playOrderLine(const std::shared_ptr<AudioClip>& clip1, const std::shared_ptr<AudioClip>& clip2);
    bool jokePlayingNow() const;
    void jokeCheck();

    float now() const;
    static std::function<PlayerLinks()>& playerSource();
};

} // namespace strike
