#include "app/autoplay/AutoplayPlanner.h"

#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/SceneTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitNpcCharacter.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitNpcRoster.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string_view>

namespace strike {

namespace {

// The scene operations that are the goals of a bomb or hostage level, walked to in content order.
bool isObjectiveOperation(std::string_view op) {
    return op == "pickupBomb" || op == "enablePlantBomb" || op == "setHostageLevelCompleted";
}

// The point sight is tested against: about the chest, from the enemy's navigation agent height.
glm::vec3 chestOf(const KitNpcHealth& enemy) {
    const NavMeshAgent* agent = enemy.getComponent<NavMeshAgent>();
    const float height = agent && agent->height() > 0.f ? agent->height() : 1.8f;
    return enemy.transform().position() + glm::vec3(0.f, height * 0.65f, 0.f);
}

// The enemy's head hit volume, searched among its children; null when it has none.
const Transform* headOf(const Transform& t) {
    if (const KitHitLocation* hit = t.gameObject().getComponent<KitHitLocation>(); hit && hit->head)
        return &t;
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (const Transform* found = headOf(*t.child(i))) return found;
    return nullptr;
}

// Where the bot aims: the enemy's head volume, else high on its agent's height.
glm::vec3 headAimOf(const KitNpcHealth& enemy) {
    if (const Transform* head = headOf(enemy.transform())) return head->position();
    const NavMeshAgent* agent = enemy.getComponent<NavMeshAgent>();
    const float height = agent && agent->height() > 0.f ? agent->height() : 1.8f;
    return enemy.transform().position() + glm::vec3(0.f, height * 0.9f, 0.f);
}

float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

float wrapDegrees(float d) {
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0.f) d += 360.f;
    return d - 180.f;
}

float yawOf(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float pitchOf(const glm::vec3& d) {
    const float len = glm::length(d);
    return len > 0.f ? glm::degrees(std::asin(std::clamp(d.y / len, -1.f, 1.f))) : 0.f;
}

// "(x, z)" in whole world units, for the log.
std::string flatText(const glm::vec3& p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.z))) + ")";
}

bool isHostileAndAlive(const KitNpcHealth* h) {
    return h && h->isActiveAndEnabled() && h->alive() && !h->friendly;
}

} // namespace

void AutoplayPlanner::reset() {
    target_ = {};
    reactAt_ = nextAimError_ = 0.0;
    aimError_ = glm::vec2(0.f);
    hadTarget_ = false;
    targetName_.clear();
    nextRetarget_ = 0.0;
    path_.clear();
    corner_ = 0;
    nextRepath_ = 0.0;
    objectivesOf_ = {};
    objectives_.clear();
    heading_ = {};
    shelter_.reset();
    shelterReached_ = false;
    lastHitPoints_.reset();
    lastDecision_.clear();
}

void AutoplayPlanner::decide(const std::string& line) {
    if (line == lastDecision_) return;
    lastDecision_ = line;
    Log::info("autoplay: ", line);
}

// One line per hit the player takes: who, from where, and the health left.
void AutoplayPlanner::noteHurt(const View& view) {
    const float hp = view.player->hitPoints;
    if (lastHitPoints_ && hp < *lastHitPoints_) {
        const Transform* attacker = view.player->lastAttacker();
        Log::info("autoplay: hurt by ",
                  attacker ? attacker->gameObject().name() + " at " + flatText(attacker->position())
                           : "something unseen",
                  ", ", static_cast<int>(std::lround(hp)), " hp left");
    }
    lastHitPoints_ = hp;
}

void AutoplayPlanner::readObjectives(const View& view) {
    if (objectivesOf_.get() == view.level) return;
    objectivesOf_ = view.level;
    objectives_.clear();
    if (!view.level) return;
    for (const auto& object : view.scene->objects()) {
        SceneTrigger* trigger = object->getComponent<SceneTrigger>();
        if (!trigger || !isObjectiveOperation(trigger->call.operation)) continue;
        if (object->getComponentInParent<LevelController>() != view.level) continue;
        objectives_.emplace_back(trigger);
    }
}

SceneTrigger* AutoplayPlanner::pendingObjective() {
    for (const Ref<SceneTrigger>& ref : objectives_) {
        SceneTrigger* t = ref.get();
        if (t && t->timesCalled() == 0 && t->gameObject().activeInHierarchy()) return t;
    }
    return nullptr;
}

// The level shows its planted bomb once the player has planted it.
const GameObject* AutoplayPlanner::plantedBomb(const View& view) const {
    const GameObject* bomb = view.level ? view.level->plantedBomb.get() : nullptr;
    return bomb && bomb->activeInHierarchy() ? bomb : nullptr;
}

// Sight and aim rays leave out the player's own body by its layer (not part of the bullet mask),
// not by passing it as the ray's own collider: that would also skip every collider the body is
// set to ignore, which includes the enemies' hit volumes.
bool AutoplayPlanner::sees(const View& view, const KitNpcHealth& enemy) const {
    return seesPoint(view, enemy, chestOf(enemy)) || seesPoint(view, enemy, headAimOf(enemy));
}

bool AutoplayPlanner::seesPoint(const View& view, const KitNpcHealth& enemy, const glm::vec3& point) const {
    const std::optional<RaycastHit> hit =
        PhysicsWorld::of(*view.scene)
            .linecast(view.player->aimOrigin(), point, view.player->bulletMask, QueryTriggers::Ignore);
    return hit && hit->object && hit->object->getComponentInParent<KitNpcHealth>() == &enemy;
}

// The live enemy whose shot or bite last hurt the player, if that was a moment ago.
KitNpcHealth* AutoplayPlanner::recentAttacker(const View& view) const {
    const Transform* attacker = view.player->lastAttacker();
    if (!attacker || view.time > view.player->lastDamageTime() + kAttackerMemorySeconds) return nullptr;
    KitNpcHealth* h = attacker->gameObject().getComponentInParent<KitNpcHealth>();
    return isHostileAndAlive(h) ? h : nullptr;
}

void AutoplayPlanner::pickTarget(const View& view, bool objectiveLevel) {
    KitNpcHealth* current = target_.get();
    if (!isHostileAndAlive(current)) current = nullptr;
    // Whoever is shooting the player is answered at once when in sight, whatever else is chosen.
    KitNpcHealth* attacker = recentAttacker(view);
    if (attacker && attacker != current && sees(view, *attacker)) {
        noteTarget(attacker, view.time);
        nextRetarget_ = view.time + kRetargetSeconds;
        return;
    }
    if (current && view.time < nextRetarget_) return;
    nextRetarget_ = view.time + kRetargetSeconds;
    const KitNpcRoster* roster = KitNpcRoster::find(*view.scene, false);
    if (!roster) return;
    const glm::vec3 me = view.player->transform().position();
    // The lowest score wins, the first in the roster among equals. A visible enemy counts as half
    // as far: shoot what can be shot before walking. Sight rays are the cost here, so enemies are
    // taken nearest first and an enemy is only looked at while half its distance could still win.
    candidates_.clear();
    for (const Ref<KitNpcCharacter>& ref : roster->characters()) {
        const KitNpcCharacter* c = ref.get();
        KitNpcHealth* h = c ? c->getComponent<KitNpcHealth>() : nullptr;
        if (!isHostileAndAlive(h)) continue;
        const float distance = glm::distance(me, h->transform().position());
        if (objectiveLevel && distance > kObjectiveFightRange) continue;
        candidates_.push_back({h, distance, static_cast<int>(candidates_.size())});
    }
    // (A distance that is not a number sorts last, so the order stays well defined.)
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        const bool aNan = std::isnan(a.distance), bNan = std::isnan(b.distance);
        if (aNan != bNan) return bNan;
        return a.distance < b.distance || (!(b.distance < a.distance) && a.order < b.order);
    });
    const Candidate* best = nullptr;
    float bestScore = 0.f;
    for (const Candidate& c : candidates_) {
        const float atBest = c.distance * 0.5f;
        // Every enemy after this one is as far or farther: none can win any more.
        if (best && (atBest > bestScore || (atBest == bestScore && c.order > best->order))) break;
        const bool visible = sees(view, *c.enemy);
        if (objectiveLevel && !visible) continue;
        const float score = visible ? atBest : c.distance;
        if (!best || score < bestScore || (score == bestScore && c.order < best->order)) {
            best = &c;
            bestScore = score;
        }
    }
    // Keep the current target while it is in sight.
    KitNpcHealth* chosen = best ? best->enemy : nullptr;
    if (current && chosen != current && sees(view, *current)) return;
    noteTarget(chosen, view.time);
}

void AutoplayPlanner::noteTarget(KitNpcHealth* enemy, double now) {
    if (enemy != target_.get()) {
        hadTarget_ = false; // a switch: the new target is logged
        reactAt_ = now + style_.reactionSeconds;
    }
    target_ = enemy;
}

void AutoplayPlanner::aimAt(const View& view, const glm::vec3& point, AutoplayIntent& out) const {
    const glm::vec3 want = point - view.player->aimOrigin();
    const glm::vec3 have = view.player->aimDirection();
    const glm::vec2 error(wrapDegrees(yawOf(want) - yawOf(have)), pitchOf(want) - pitchOf(have));
    out.turn = glm::clamp((error - view.turnPending) * kTurnGain, -kMaxTurnPerFrame, kMaxTurnPerFrame);
}

bool AutoplayPlanner::onTarget(const View& view, const KitNpcHealth& enemy) const {
    if (!view.weapon) return false;
    const std::optional<RaycastHit> hit =
        PhysicsWorld::of(*view.scene)
            .raycast(view.player->aimOrigin(), view.player->aimDirection(), view.weapon->range,
                     view.player->bulletMask, QueryTriggers::Ignore);
    return hit && hit->object && hit->object->getComponentInParent<KitNpcHealth>() == &enemy;
}

// The head (a gun aimed down the sights is steady enough for it) or the chest, moved off by the
// style's aim error, drawn anew every kAimErrorSeconds.
glm::vec3 AutoplayPlanner::aimPointOf(const View& view, const KitNpcHealth& enemy) {
    // The body where it shows; a head over a wall is all there is to aim at.
    const glm::vec3 body =
        style_.headShots || !seesPoint(view, enemy, chestOf(enemy)) ? headAimOf(enemy) : chestOf(enemy);
    if (style_.aimErrorDegrees <= 0.f || !view.random) return body;
    if (view.time >= nextAimError_) {
        nextAimError_ = view.time + kAimErrorSeconds;
        const float a = view.random->range(0.f, glm::two_pi<float>());
        aimError_ = glm::vec2(std::cos(a), std::sin(a)) * style_.aimErrorDegrees;
    }
    const glm::vec3 origin = view.player->aimOrigin();
    const glm::vec3 to = body - origin;
    const float distance = glm::length(to);
    if (distance < 0.1f) return body;
    const glm::vec3 forward = to / distance;
    glm::vec3 side = glm::cross(glm::vec3(0.f, 1.f, 0.f), forward);
    side = glm::length(side) > 1e-3f ? glm::normalize(side) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 up = glm::cross(forward, side);
    return body +
           (side * std::tan(glm::radians(aimError_.x)) + up * std::tan(glm::radians(aimError_.y))) * distance;
}

// Turns on the enemy once the reaction time is over, then fires once the weapon's ray meets it
// (or, in a casual style, once the crosshair is near the aim point).
void AutoplayPlanner::shootAt(const View& view, const KitNpcHealth& enemy, AutoplayIntent& out) {
    if (view.time < reactAt_) return;
    const glm::vec3 point = aimPointOf(view, enemy);
    aimAt(view, point, out);
    if (out.reload) return;
    if (style_.fireWithinDegrees <= 0.f) {
        out.fire = onTarget(view, enemy);
        return;
    }
    const glm::vec3 want = glm::normalize(point - view.player->aimOrigin());
    const float off = glm::degrees(
        std::acos(std::clamp(glm::dot(want, glm::normalize(view.player->aimDirection())), -1.f, 1.f)));
    out.fire = off <= style_.fireWithinDegrees;
}

void AutoplayPlanner::fight(const View& view, KitNpcHealth& enemy, bool visible, AutoplayIntent& out) {
    const float distance = glm::distance(view.player->transform().position(), enemy.transform().position());
    const float stand =
        view.weapon ? std::min(kStandAndShoot, view.weapon->range * kStandShare) : kStandAndShoot;
    if (!visible || distance > stand) walkTowards(view, enemy.transform().position(), out, !visible);
    if (visible) shootAt(view, enemy, out);
}

// The shelter: the point on the mesh around the bomb, past the blast, that is the shortest walk
// away; chosen once per planted bomb.
void AutoplayPlanner::clearBlast(const View& view, const glm::vec3& bomb, AutoplayIntent& out) {
    const float radius = GameController::kBombBlastRadius + kBlastMargin;
    const glm::vec3 me = view.player->transform().position();
    if (!shelter_) {
        const NavMesh& mesh = NavMesh::of(*view.scene);
        float best = 0.f;
        constexpr int kDirections = 16;
        for (int i = 0; i < kDirections; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / kDirections;
            const glm::vec3 spot = bomb + glm::vec3(std::sin(a), 0.f, std::cos(a)) * radius;
            const std::optional<NavHit> onMesh = mesh.samplePosition(spot, 2.f);
            if (!onMesh || flatDistance(onMesh->position, bomb) < radius - 1.f) continue;
            if (!mesh.calculatePath(me, onMesh->position, kAllAreas, probe_) ||
                probe_.status != NavPathStatus::Complete)
                continue;
            const float length = probe_.length();
            if (!shelter_ || length < best) {
                shelter_ = onMesh->position;
                best = length;
            }
        }
        // No spot on the ring: straight away from the bomb, as far as the walk goes.
        if (!shelter_) {
            glm::vec3 away = me - bomb;
            away.y = 0.f;
            away = glm::length(away) > 0.01f ? glm::normalize(away) : glm::vec3(0.f, 0.f, 1.f);
            shelter_ = bomb + away * radius;
        }
        path_.clear(); // walk to the shelter from here, not along the old path
        decide("bomb planted, clearing the blast");
    }
    if (flatDistance(me, *shelter_) < kCornerReached * 2.f) {
        if (!shelterReached_) decide("clear of the blast, waiting");
        shelterReached_ = true;
        return;
    }
    walkTowards(view, *shelter_, out, true);
}

void AutoplayPlanner::walkTowards(const View& view, const glm::vec3& goal, AutoplayIntent& out,
                                  bool faceWay) {
    const glm::vec3 me = view.player->transform().position();
    if (view.time >= nextRepath_ || path_.corners.empty()) {
        nextRepath_ = view.time + kRepathSeconds;
        if (!NavMesh::of(*view.scene).calculatePath(me, goal, kAllAreas, path_)) path_.clear();
        corner_ = path_.corners.size() > 1 ? 1 : 0;
    }
    while (corner_ + 1 < path_.corners.size() && flatDistance(me, path_.corners[corner_]) < kCornerReached)
        ++corner_;
    const glm::vec3 next = path_.corners.empty() ? goal : path_.corners[corner_];
    glm::vec3 way = next - me;
    way.y = 0.f;
    if (glm::length(way) < 0.05f) return;
    way = glm::normalize(way);
    // The joystick pushes relative to the view's heading.
    const float heading = glm::radians(view.look ? view.look->yaw() : yawOf(view.player->aimDirection()));
    const glm::vec3 forward(std::sin(heading), 0.f, std::cos(heading));
    const glm::vec3 right(std::cos(heading), 0.f, -std::sin(heading));
    out.stick = glm::vec2(glm::dot(way, right), glm::dot(way, forward)) * kWalkPush;
    if (faceWay) aimAt(view, view.player->aimOrigin() + way, out);
}

AutoplayIntent AutoplayPlanner::plan(const View& view) {
    AutoplayIntent out;
    if (!view.scene || !view.player) return out;
    noteHurt(view);
    if (view.player->dead()) return out;
    readObjectives(view);
    SceneTrigger* objective = pendingObjective();
    const GameObject* bomb = plantedBomb(view);
    if (hadTarget_ && !isHostileAndAlive(target_.get())) {
        decide(targetName_ + " down");
        target_ = {};
        nextRetarget_ = 0.0;
    }
    // A level with objectives is won by them: enemies are fought only where they stand in the way.
    pickTarget(view, !objectives_.empty());

    KitNpcHealth* enemy = target_.get();
    if (!isHostileAndAlive(enemy)) enemy = nullptr;
    if (enemy && !hadTarget_) {
        targetName_ = enemy->gameObject().name() + " at " + flatText(enemy->transform().position());
        decide("target " + targetName_);
    }
    hadTarget_ = enemy != nullptr;
    const bool visible = enemy && sees(view, *enemy);
    out.zoom = style_.aimDownSights && enemy != nullptr;
    // Reload while nobody is in sight rather than run dry mid-fight; a dry magazine reloads
    // by itself.
    if (const KitWeapon* w = view.weapon;
        w && !visible && !w->reloading() && w->ammo > 0 && w->bulletsLeft < w->bulletsPerClip &&
        static_cast<float>(w->bulletsLeft) <= w->bulletsPerClip * kReloadShare)
        out.reload = true;

    if (bomb) {
        // Walk clear first; shoot on the way only what is in sight.
        clearBlast(view, bomb->transform().position(), out);
        if (visible) shootAt(view, *enemy, out);
        return out;
    }
    if (enemy) {
        fight(view, *enemy, visible, out);
        return out;
    }
    if (objective) {
        if (heading_.get() != objective) {
            if (SceneTrigger* done = heading_.get())
                decide("objective " + done->gameObject().name() + " reached");
            heading_ = objective;
            decide("heading for objective " + objective->gameObject().name());
        }
        walkTowards(view, objective->transform().position(), out, true);
        return out;
    }
    if (SceneTrigger* done = heading_.get()) {
        decide("objective " + done->gameObject().name() + " reached");
        heading_ = {};
    }
    return out;
}

} // namespace strike
