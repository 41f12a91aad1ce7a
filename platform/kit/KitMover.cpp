/*
 * Moves the player as a point on the navigation mesh: the feet are a surface position plus a
 * height offset used for jumps. Each frame first takes in changes others made to the transform,
 * then settles stance, jump, walk and lean, and ends in writePose, which records what it wrote so
 * the next frame can tell its own writes from foreign ones. During a scripted walk the navigation
 * agent owns the transform and the state here only follows it.
 */
#include "platform/kit/KitMover.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitLook.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace strike {

namespace {
constexpr float kLeanPointRadius = 0.25f;
constexpr float kLeanWallMargin = 0.3f; // the head keeps this far from a wall it leans toward
constexpr float kMovingSpeed = 0.1f;    // slower than this counts as standing
const glm::vec3 kUp(0.f, 1.f, 0.f);

float yawOf(const Transform& t) { return math::toEuler(t.rotation()).y; }
} // namespace

float KitMover::capsuleHeight() const {
    if (const CapsuleCollider* c = bodyCapsule.get()) return c->height();
    return state_->capsuleHeight;
}

// Vertical motion is kept apart in verticalVelocity, so the length of velocity is purely
// horizontal.
float KitMover::horizontalSpeed() const { return glm::length(state_->velocity); }

void KitMover::awake() {
    makeBody();
    state_->eyeHeight = standingEyeHeight;
    state_->capsuleHeight = standingHeight;
}

// The body capsule on this object and the lean point at the head, both on the "Player" layer.
void KitMover::makeBody() {
    const int layer = KitLayers::player();
    gameObject().setLayer(layer);
    if (!bodyCapsule) {
        if (CapsuleCollider* existing = getComponent<CapsuleCollider>())
            bodyCapsule = existing;
        else
            bodyCapsule = &gameObject().addComponent<CapsuleCollider>(
                capsuleRadius, standingHeight, 1, glm::vec3(0.f, standingHeight * 0.5f, 0.f));
    }
    if (!leanPoint) {
        GameObject& point = scene().createObject("Lean Point", &transform());
        point.setLayer(layer);
        point.transform().setLocalPosition(glm::vec3(0.f, standingEyeHeight, 0.f));
        leanCollider = &point.addComponent<SphereCollider>(kLeanPointRadius);
        leanPoint = &point;
    }
    // Covers a lean point that was assigned beforehand without its collider.
    if (!leanCollider && leanPoint) leanCollider = leanPoint->getComponent<Collider>();
    // Both colliders belong to the same character and must not push against each other.
    if (bodyCapsule && leanCollider) PhysicsWorld::of(scene()).ignoreCollision(*bodyCapsule, *leanCollider);
}

void KitMover::start() {
    if (!input) input = getComponent<KitInput>();
    if (!look) look = scene().findObjectOfType<KitLook>();
    if (!mainObject) mainObject = &gameObject();
    state_->dropTime = time().time();
    snapTo(transform().position());
    // heading() reads the look, so the look has to take over the starting yaw before writePose, or
    // the player would be turned to the look's old angle.
    if (KitLook* l = look.get()) l->faceYaw(yawOf(transform()));
    writePose();
}

void KitMover::teleport(const glm::vec3& position) {
    transform().setPosition(position);
    // Ends a jump or fall in progress when mesh is found. If none is found, writePose leaves the
    // player at the given position and update keeps trying to snap.
    snapTo(position);
    dropped();
    writePose();
}

void KitMover::update() {
    const float dt = time().deltaTime();
    const KitInput* in = input.get();
    const bool scripted = in && in->movingToPoint();
    noticeOutsideMove(scripted);
    // Returning before writePose keeps this component from overwriting the agent's movement.
    if (scripted) return followAgent(dt);
    // walk divides by dt, so a paused frame must not get that far.
    if (dt <= 0.f) return;
    if (!state_->onMesh && !snapTo(transform().position())) return;
    updateStance();
    updateVertical(dt);
    walk(dt);
    updateLean(dt);
    writePose();
}

// Someone else moved or turned the player since our last write.
void KitMover::noticeOutsideMove(bool scripted) {
    const Transform& t = transform();
    if (t.version() == state_->writtenVersion) return;
    const glm::vec3 p = t.position();
    const float moved = glm::distance(p, state_->writtenPosition);
    // Positions changed during a scripted walk are the agent's and are handled by followAgent.
    // Otherwise a short push keeps the walking velocity, while a move beyond kTeleportDistance
    // also clears it and restarts the drop time.
    if (!scripted && moved > 1e-4f) {
        snapTo(p);
        if (moved > kTeleportDistance) dropped();
    }
    const float yaw = yawOf(t);
    if (std::fabs(math::deltaAngle(state_->writtenYaw, yaw)) > 0.01f)
        if (KitLook* l = look.get()) l->faceYaw(yaw);
    state_->writtenVersion = t.version();
    state_->writtenPosition = p;
    state_->writtenYaw = yaw;
}

bool KitMover::snapTo(const glm::vec3& feet) {
    State& s = *state_;
    const NavMesh* mesh = scene().findService<NavMesh>();
    const std::optional<NavHit> hit =
        mesh && !mesh->empty() ? mesh->samplePosition(feet, snapDistance, areaMask) : std::nullopt;
    if (!hit) {
        // update retries each frame while off the mesh, so the warning is given once and rearmed
        // by the next successful snap.
        if (!s.warnedOffMesh)
            Log::warning("KitMover: '", gameObject().name(), "' has no navigation mesh within ", snapDistance,
                         " units of (", feet.x, ", ", feet.y, ", ", feet.z,
                         "); it cannot walk until there is one");
        s.warnedOffMesh = true;
        s.onMesh = false;
        return false;
    }
    s.surface = hit->position;
    s.onMesh = true;
    s.warnedOffMesh = false;
    s.offset = 0.f;
    s.verticalVelocity = 0.f;
    s.grounded = true;
    s.jumping = false;
    s.fallingDistance = 0.f;
    return true;
}

void KitMover::dropped() {
    state_->dropTime = time().time();
    state_->velocity = glm::vec3(0.f);
}

// A navigation agent walks the player (KitInput::moveToPoint): keep the state in step with it.
void KitMover::followAgent(float dt) {
    State& s = *state_;
    const glm::vec3 p = transform().position();
    // Needs the previous surface, so it comes before the overwrite: 0.1 units in 0.02 s reads as 5
    // units per second.
    if (dt > 0.f) s.velocity = glm::vec3(p.x - s.surface.x, 0.f, p.z - s.surface.z) / dt;
    s.surface = p;
    s.onMesh = true;
    s.offset = 0.f;
    s.grounded = true;
    s.jumping = false;
    s.sprinting = false;
    s.moving = horizontalSpeed() > kMovingSpeed;
}

void KitMover::updateStance() {
    State& s = *state_;
    const KitInput* in = input.get();
    // Prone wins over crouching, so the crouch button has no effect while prone.
    s.crouched = !s.prone && in && in->crouchHold;
    const float height = s.prone ? proneHeight : s.crouched ? crouchingHeight : standingHeight;
    s.eyeHeight = s.prone ? proneEyeHeight : s.crouched ? crouchingEyeHeight : standingEyeHeight;
    s.capsuleHeight = height;
    // Changed once per stance change (rebuilding the shape every frame would allocate).
    if (CapsuleCollider* c = bodyCapsule.get(); c && c->height() != height) {
        c->setHeight(height);
        // The centre moves with the height to keep the capsule's base at the feet: a height of 1.2
        // puts it at 0.6.
        c->setCenter(glm::vec3(0.f, height * 0.5f, 0.f));
    }
}

void KitMover::updateVertical(float dt) {
    State& s = *state_;
    KitInput* in = input.get();
    const bool wanted = in && in->jumpPress;
    if (s.grounded && wanted && !s.jumpLatched && !s.prone) {
        // The stance was already settled this frame, so the capsule grows on the next one. `in`
        // cannot be null here because `wanted` requires it.
        if (in->crouchHold) in->crouch(false); // a jump stands the player up
        s.verticalVelocity = jumpSpeed;
        s.grounded = false;
        s.jumping = true;
        s.apex = s.offset;
    }
    // Also latched in the air, so a button held through the landing does not jump again until
    // released.
    s.jumpLatched = wanted; // one jump per press
    if (s.grounded) return;
    // Exact for constant gravity, so the apex and the air time do not depend on the frame rate.
    s.offset += s.verticalVelocity * dt - 0.5f * gravity * dt * dt;
    // Follows the offset step, which needs the speed at the start of the frame. With speed 4,
    // gravity 10 and dt 0.1, the offset rises 0.35 and the speed drops to 3.
    s.verticalVelocity -= gravity * dt;
    s.apex = std::max(s.apex, s.offset);
    // Counted from the highest point, not from take-off: an apex of 1 and an offset of 0.7 give
    // 0.3.
    s.fallingDistance = s.verticalVelocity < 0.f ? s.apex - s.offset : 0.f;
    if (s.offset > 0.f) return;
    s.offset = 0.f;
    s.verticalVelocity = 0.f;
    s.grounded = true;
    s.jumping = false;
    s.fallingDistance = 0.f;
}

float KitMover::heading() const {
    if (const KitLook* l = look.get()) return l->yaw();
    return yawOf(transform());
}

void KitMover::walk(float dt) {
    State& s = *state_;
    const KitInput* in = input.get();
    float mx = in ? in->moveX : 0.f, my = in ? in->moveY : 0.f;
    // A NaN or infinity would otherwise carry over into the velocity and position and stay there.
    if (!std::isfinite(mx) || !std::isfinite(my)) mx = my = 0.f;
    const float length = std::sqrt(mx * mx + my * my);
    // Keeps diagonals from being faster: (2, 2) becomes about (0.71, 0.71). Shorter input is left
    // alone and walks slower.
    if (length > 1.f) {
        mx /= length;
        my /= length;
    }
    s.sideways = mx;
    // Uses the grounded flag updateVertical has just set, so the take-off frame already stops the
    // sprint.
    s.sprinting = in && in->sprintHold && my > 0.1f && !s.crouched && !s.prone && s.grounded;
    const float speed = s.prone       ? proneSpeed
                        : s.crouched  ? crouchSpeed
                        : s.sprinting ? sprintSpeed
                                      : walkSpeed;
    const glm::quat yaw = glm::angleAxis(glm::radians(heading()), kUp);
    const glm::vec3 wish = yaw * glm::vec3(mx, 0.f, my) * speed;
    // Limits the change per frame: an acceleration of 20 at dt 0.02 allows 0.4 units per second.
    // It applies in the air too, so a jump can be steered.
    s.velocity = math::moveTowards(s.velocity, wish, acceleration * dt);
    if (glm::dot(s.velocity, s.velocity) < 1e-8f) {
        s.velocity = glm::vec3(0.f);
        s.moving = false;
        return;
    }
    const NavMesh* mesh = scene().findService<NavMesh>();
    if (!mesh || mesh->empty()) {
        // Makes update snap again before any more walking, and writePose hold the current
        // position.
        s.onMesh = false;
        return;
    }
    const glm::vec3 next = mesh->moveAlongSurface(s.surface, s.surface + s.velocity * dt, areaMask);
    // What the mesh allowed is the real velocity: walking into a wall stops, along it slides.
    s.velocity = glm::vec3(next.x - s.surface.x, 0.f, next.z - s.surface.z) / dt;
    s.surface = next;
    s.moving = horizontalSpeed() > kMovingSpeed;
    // Running into a wall ends the sprint, which in turn lets updateLean lean in the same frame.
    if (!s.moving) s.sprinting = false;
}

void KitMover::updateLean(float dt) {
    State& s = *state_;
    const KitInput* in = input.get();
    float target = 0.f;
    // In the air or while sprinting the target stays 0, so a lean unwinds at leanSpeed instead of
    // snapping upright. Holding both sides also gives 0.
    if (in && s.grounded && !s.sprinting)
        target = (in->leanRightHold ? 1.f : 0.f) - (in->leanLeftHold ? 1.f : 0.f);
    s.lean = math::moveTowards(s.lean, target, leanSpeed * dt);
    // lean is a signed share of the reach: -0.5 with a reach of 0.4 places the head 0.2 to the
    // left. The wall ray is skipped while upright.
    s.leanPosition = std::fabs(s.lean) > 1e-4f ? s.lean * leanReach(s.lean) : 0.f;
}

// How far the head may lean to one side before it would enter a wall.
float KitMover::leanReach(float side) const {
    const State& s = *state_;
    const glm::quat yaw = glm::angleAxis(glm::radians(heading()), kUp);
    const glm::vec3 right = yaw * glm::vec3(side > 0.f ? 1.f : -1.f, 0.f, 0.f);
    const glm::vec3 eye = s.surface + kUp * (s.offset + s.eyeHeight);
    // The ray runs past leanDistance by the margin, to notice walls the head would come too close
    // to. With a leanDistance of 0.5, a wall at 0.6 allows 0.3, and one at 0.2 allows none.
    const std::optional<RaycastHit> wall = PhysicsWorld::of(scene()).raycast(
        eye, right, leanDistance + kLeanWallMargin, Layers::bit(Layers::kDefault), QueryTriggers::Ignore,
        bodyCapsule.get());
    if (!wall) return leanDistance;
    return std::clamp(wall->distance - kLeanWallMargin, 0.f, leanDistance);
}

void KitMover::writePose() {
    State& s = *state_;
    Transform& t = transform();
    // Off the mesh the surface is stale, so the transform's own position is kept and only the yaw
    // is applied.
    const glm::vec3 position = s.onMesh ? s.surface + kUp * s.offset : t.position();
    const float yaw = heading();
    const glm::quat rotation = glm::angleAxis(glm::radians(yaw), kUp);
    if (position != t.position() || rotation != t.rotation()) t.setPositionAndRotation(position, rotation);
    if (GameObject* point = leanPoint.get()) {
        const glm::vec3 local(s.leanPosition, s.eyeHeight, 0.f);
        if (point->transform().localPosition() != local) point->transform().setLocalPosition(local);
    }
    // Read back after the write, since noticeOutsideMove would otherwise take this pose for
    // someone else's move. The yaw goes through yawOf because it is later compared with another
    // yawOf result, while heading() can lie outside that range.
    s.writtenVersion = t.version();
    s.writtenPosition = t.position();
    s.writtenYaw = yawOf(t);
}

} // namespace strike
