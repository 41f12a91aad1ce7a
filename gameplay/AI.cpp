// AI: enable-time set-up, the first-frame registration, finding the player and the operations
// other parts call to configure a character.

#include "gameplay/AI.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitNpcGun.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitNpcRoster.h"
#include "platform/kit/KitPatrolRoute.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/nav/NavMeshAgent.h"

namespace strike {

namespace {
constexpr float kAgentAcceleration = 60.f; // units per second²: characters start and stop almost at once
constexpr float kSourceMaxDistance = 10.f; // footsteps and voice fade out linearly up to here
} // namespace

// Only the two bases are copied. Members declared in AI itself, such as attackRangeAmt,
// perception_, voice_ and gait_, are absent from this list and so take their default initialisers.
// The base copy does bring over the shared run-time fields, which the body then has to wipe.
AI::AI(const AI& other) : KitNpcCharacter(other), AISettings(other) { resetSharedState(); }

// The kit-shared fields are run-time state too: a clone starts without links or a target.
void AI::resetSharedState() {
    // These fields belong to the base, so each is cleared by hand; a run-time field added there
    // would carry over into clones until it is listed here too.
    playerTransform = nullptr;
    FPSWalker = nullptr;
    agent = nullptr;
    vocalFx = nullptr;
    target = nullptr;
    targetEyeHeight = 0.f;
    TargetAIComponent = nullptr;
    lastVisibleTargetPosition = glm::vec3(0.f);
    heardPlayer = false;
    damaged = false;
    playerAttacked = false;
    playerIsBehind = false;
    attackedTime = -16.f;
}

// timeout and attackTime are stamped and compared on this clock, so both stand still while game
// time is halted.
float AI::now() const { return time().time(); }

KitWeapon* AI::playerWeaponComponent() const { return perception_.playerWeaponComponent(); }
AudioSource* AI::footstepsFx() const { return gait_.footstepsFx(); }
Transform* AI::curWayPoint() const { return curWayPoint_.get(); }

// --- the target ---

Transform* AI::leanPointTransform() const {
    const KitMover* walker = FPSWalker.get();
    GameObject* point = walker ? walker->leanPoint.get() : nullptr;
    return point ? &point->transform() : nullptr;
}

bool AI::targetIsLean() const {
    const Transform* t = target.get();
    // The null test matters: without it, having no target and no lean point would compare equal
    // and report a lean target.
    return t && t == leanPointTransform();
}

bool AI::targetIsPlayerOrLean() const {
    const Transform* t = target.get();
    return t && (t == playerTransform.get() || t == leanPointTransform());
}

bool AI::targetIsEnabledCharacter() const {
    // TargetAIComponent may be null while a target is set, so SearchTarget accepts a target that
    // passes either this test or targetIsPlayerOrLean.
    const KitNpcCharacter* other = TargetAIComponent.get();
    return other && other->enabled();
}

// --- perception, voice and gait ---

void AI::CanSeeTarget() { perception_.CanSeeTarget(*this); }
// The routine keeps a reference to this AI and reads its settings on every pass, so it must not
// outlive the character.
Routine AI::PlayFootSteps() { return gait_.PlayFootSteps(*this); }
Routine AI::UpdateModelYaw() { return gait_.UpdateModelYaw(*this); }

// --- finding the player ---

std::function<AI::PlayerLinks()>& AI::playerSource() {
    // One source serves all characters; being local to the function, it is built on first use,
    // whatever the order of static initialisation.
    static std::function<PlayerLinks()> source;
    return source;
}

void AI::setPlayerSource(std::function<PlayerLinks()> source) { playerSource() = std::move(source); }

AI::PlayerLinks AI::findPlayer(Scene& scene) {
    if (const auto& source = playerSource()) {
        PlayerLinks links = source();
        // A result without a player is dropped whole, including any weapon object it carried, and
        // the scene lookup starts from empty links.
        if (links.playerObj) return links;
    }
    PlayerLinks links;
    if (KitPlayer* player = scene.findObjectOfType<KitPlayer>()) {
        links.playerObj = &player->gameObject();
        links.weaponObj = player->weaponObject.get();
    }
    // Runs even when no KitPlayer was found, so the result can hold a weapon object and no player.
    if (!links.weaponObj)
        if (KitWeaponRack* rack = scene.findObjectOfType<KitWeaponRack>())
            links.weaponObj = &rack->gameObject();
    return links;
}

void AI::linkPlayer() {
    // Each call overwrites all the player links, so a lookup that finds nothing also clears those
    // left from an earlier call.
    const PlayerLinks links = findPlayer(scene());
    playerObj_ = links.playerObj;
    playerTransform = links.playerObj ? &links.playerObj->transform() : nullptr;
    FPSWalker = links.playerObj ? links.playerObj->getComponent<KitMover>() : nullptr;
    playerWeaponRackComponent_ =
        links.weaponObj ? links.weaponObj->getComponentInChildren<KitWeaponRack>(true) : nullptr;
    if (!links.playerObj)
        Log::warning("AI: '", gameObject().name(),
                     "' found no player (no camera player and no KitPlayer in the scene)");
}

// --- life cycle ---

AudioSource& AI::addPositionalSource(float volume) {
    AudioSource& source = gameObject().addComponent<AudioSource>();
    source.setSpatialBlend(1.f);
    source.setVolume(volume);
    source.setPitch(1.f);
    source.setDopplerLevel(0.f);
    source.setBypassEffects(true);
    source.setBypassListenerEffects(true);
    source.setBypassReverbZones(true);
    source.setMaxDistance(kSourceMaxDistance);
    source.setRolloffMode(AudioRolloffMode::Linear);
    source.setPlayOnAwake(false);
    return source;
}

void AI::onEnable() {
    reserveRoutines(kRoutineCapacity); // its loops, turns, searches and waits at their busiest
    myTransform_ = &transform();
    upVec_ = glm::vec3(0.f, 1.f, 0.f);
    // The post is taken afresh at each enable: a character disabled, moved and enabled again
    // guards its new place.
    startPosition_ = transform().position();
    attackedTime = -16.f;
    timeout = 0.f;
    voice_.onEnable(*this);
    gait_.setFootstepSource(addPositionalSource(footStepVol));
    vocalFx = &addPositionalSource(vocalVol);
    // The fallback must come before the animator lookup, which dereferences objectWithAnims
    // without a test.
    if (!objectWithAnims) objectWithAnims = &transform();
    animator_ = objectWithAnims->gameObject().getComponent<Animator>();
    linkPlayer();
    npcWeaponComponent_ = getComponent<KitNpcGun>();
    healthComponent_ = getComponent<KitNpcHealth>();
    agent = getComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) {
        a->setSpeed(runSpeed);
        a->setAcceleration(kAgentAcceleration);
    }
    perception_.onEnable(*this);
    // Drops any widened range left from before. A non-hunter loses its target beyond this
    // distance: with attackRange 30, one at 45 is given up on the next attack tick.
    attackRangeAmt = attackRange;
    // Needs animator_ from above; without an animator the call does nothing.
    setAnimState(0);
    // Kept last so that the links, agent speed, working range and animator are in place before the
    // character spawns.
    if (!spawned) SpawnNPC();
}

void AI::start() {
    NPCMgrObj_ = scene().find(KitNpcRoster::kObjectName);
    registryComponent_ = KitNpcRoster::find(scene());
    if (KitNpcRoster* roster = registryComponent_.get()) roster->add(*this);
    // Looks again because a player or camera source may have appeared since onEnable; if both
    // lookups fail, the warning is logged twice.
    linkPlayer();
    // The draw must exceed the chance to remove the character: with a chance of 0.25, a draw of
    // 0.4 destroys it and 0.2 keeps it.
    if (random().value() > randomSpawnChance) scene().destroy(gameObject());
}

// --- operations called by other parts ---

void AI::SetMyReady(KitPatrolRoute* wp, bool walkPatrol, bool stand, bool hunt, bool patrol, float hitP,
                    float dam) {
    // All switches are written before setEnabled below, because enabling runs onEnable, which may
    // spawn the character at once from these values.
    waypointGroup = wp;
    walkOnPatrol = walkPatrol;
    standWatch = stand;
    huntPlayer = hunt;
    patrolOnce = patrol;
    // Looked up directly, since healthComponent_ and npcWeaponComponent_ are filled in onEnable,
    // which may not have run yet.
    KitNpcHealth* health = getComponent<KitNpcHealth>();
    KitNpcGun* gun = getComponent<KitNpcGun>();
    if (health)
        health->hitPoints = hitP;
    else
        Log::warning("AI::SetMyReady: '", gameObject().name(), "' has no KitNpcHealth; hit points ", hitP,
                     " dropped");
    if (gun)
        gun->damage = dam;
    else
        Log::warning("AI::SetMyReady: '", gameObject().name(), "' has no KitNpcGun; damage ", dam,
                     " dropped");
    setEnabled(true);
    if (health) health->setEnabled(true);
    if (gun) gun->setEnabled(true);
}

void AI::SetAnimObject(Transform* a, MeshRenderer* m, int f) {
    objectWithAnims = a;
    KitNpcHealth* health = getComponent<KitNpcHealth>();
    KitNpcGun* gun = getComponent<KitNpcGun>();
    // Without a gun the muzzle flash is dropped along with the burst length; the model change
    // above still holds.
    if (gun) {
        gun->muzzleFlash = m;
        gun->burstLength = f;
    } else {
        Log::warning("AI::SetAnimObject: '", gameObject().name(), "' has no KitNpcGun; burst length ", f,
                     " dropped");
    }
    // Already enabled: the set-up has run, so take the new model's animator now.
    if (enabled() && a) animator_ = a->gameObject().getComponent<Animator>();
    // For a character still disabled, this runs onEnable, which takes the animator from the
    // objectWithAnims set above, or from its own transform if that is null.
    setEnabled(true);
    if (health) health->setEnabled(true);
    if (gun) gun->setEnabled(true);
}

void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    // A running attack loop sees the empty target on its next tick, clears the heard flags,
    // TargetAIComponent and the search timeout, and ends. A burst already under way finishes
    // first, because the loop waits for it.
    target = nullptr;
}

void AI::setAnimState(int state) {
    if (Animator* a = animator_.get()) a->setInteger("AnimState", state);
}

} // namespace strike
