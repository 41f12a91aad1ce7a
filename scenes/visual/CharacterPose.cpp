#include "scenes/visual/CharacterPose.h"

#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lanes.h"
#include "platform/core/SceneChanges.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitNpcHealth.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace strike::gameplay_scene {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kDegrees = 0.01745329f;

constexpr const char* kLimbNames[] = {"Left Arm",
                                      "Right Arm",
                                      "Left Leg",
                                      "Right Leg",
                                      "Front Left Leg",
                                      "Front Right Leg",
                                      "Back Left Leg",
                                      "Back Right Leg",
                                      "Tail",
                                      "Gun",
                                      "Head"};
static_assert(std::size(kLimbNames) == static_cast<std::size_t>(CharacterPose::Limb::Count));

using Limb = CharacterPose::Limb;

bool isArm(Limb l) { return l == Limb::LeftArm || l == Limb::RightArm; }
bool isLeg(Limb l) { return l >= Limb::LeftLeg && l <= Limb::BackRightLeg; }
// Legs and arms on this side swing forward while the others swing back.
float sideOf(Limb l) {
    switch (l) {
    case Limb::LeftLeg:
    case Limb::RightArm:
    case Limb::FrontLeftLeg:
    case Limb::BackRightLeg:
        return 1.f;
    default:
        return -1.f;
    }
}

} // namespace

CharacterPose::CharacterPose(const CharacterPose& other)
    : Component(other), walkLegDegrees(other.walkLegDegrees), runLegDegrees(other.runLegDegrees),
      walkArmDegrees(other.walkArmDegrees), runArmDegrees(other.runArmDegrees),
      idleSwayDegrees(other.idleSwayDegrees), aimArmDegrees(other.aimArmDegrees), blendRate(other.blendRate) {
}

void CharacterPose::awake() { findLimbs(); }

void CharacterPose::findLimbs() {
    found_ = false;
    holding_ = false;
    presentCount_ = 0;
    motions_.fill(LimbMotion{});
    slotOf_.fill(-1);
    for (int i = 0; i < static_cast<int>(Limb::Count); ++i) {
        LimbState& s = limbs_[static_cast<std::size_t>(i)];
        s = LimbState{};
        Transform* t = transform().find(kLimbNames[i]);
        if (!t || t->parent() != &transform()) continue;
        s.transform = t;
        s.restPosition = t->localPosition();
        s.restRotation = t->localRotation();
        const MeshRenderer* mesh = t->gameObject().getComponent<MeshRenderer>();
        const glm::vec3 size = mesh ? glm::abs(mesh->size) : glm::vec3(0.f);
        const glm::vec3 centre = s.restPosition + s.restRotation * (mesh ? mesh->offset : glm::vec3(0.f));
        const Limb limb = static_cast<Limb>(i);
        if (limb == Limb::Tail)
            s.pivot = centre + glm::vec3(0.f, 0.f, size.z * 0.5f); // the root of the tail
        else if (limb == Limb::Gun)
            s.pivot = centre - glm::vec3(0.f, 0.f, size.z * 0.5f); // the grip end
        else
            s.pivot = centre + glm::vec3(0.f, size.y * 0.5f, 0.f); // hip or shoulder
        s.reach = s.restPosition - s.pivot;
        slotOf_[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(presentCount_);
        present_[presentCount_++] = limb;
        found_ = true;
    }
    quadruped_ = static_cast<bool>(limbs_[static_cast<std::size_t>(Limb::FrontLeftLeg)].transform);
}

// Each handle checks its object's life as it is read, and a soldier's pose reads eight a frame.
// Every way a limb, the animator or the health can go (destroyed, moved, its component removed or
// another added) first stamps a structural change on the hierarchy holding it (see SceneChanges),
// so while they all sit in the model's hierarchy they are looked up again only after such a
// change, and plain pointers serve in between.
void CharacterPose::holdParts() {
    // Nothing stamped anywhere since (most frames), or nothing in the model's hierarchy.
    if (holding_ && (SceneChanges::now() <= heldAt_ || transform().hierarchyStamps().structure <= heldAt_))
        return;
    if (!animator_) animator_ = getComponent<Animator>();
    if (!health_) health_ = gameObject().getComponentInParent<KitNpcHealth>();
    heldAnimator_ = animator_.get();
    heldHealth_ = health_.get();
    // A part moved out of the hierarchy could go unseen: then the handles are read every frame.
    holding_ = !heldHealth_ || transform().isChildOf(heldHealth_->transform());
    for (std::size_t i = 0; i < presentCount_; ++i) {
        Transform* held = limbs_[static_cast<std::size_t>(present_[i])].transform.get();
        motions_[i].held = held;
        if (held && held->parent() != &transform()) holding_ = false;
    }
    heldAt_ = SceneChanges::now();
}

CharacterPose::Pose CharacterPose::readPose(float& cycle) const {
    cycle = 0.f;
    const Animator* a = heldAnimator_;
    const int state = a ? a->currentStateIndex() : -1;
    if (state < 0) return Pose::Idle;
    const float time = a->currentNormalizedTime();
    cycle = time - std::floor(time);
    return state < 4 ? static_cast<Pose>(state) : Pose::Idle;
}

CharacterPose::Target CharacterPose::targetOf(Limb limb, Pose pose, float cycle, float sine) const {
    const float wave = sine * sideOf(limb);
    Target t;
    switch (pose) {
    case Pose::Idle:
        if (isArm(limb)) t.angle = idleSwayDegrees * wave + (limb == Limb::RightArm ? 30.f : 0.f);
        if (limb == Limb::Tail) t.angle = 25.f * std::sin(cycle * kTwoPi * 3.f);
        if (limb == Limb::Gun) t = {28.f, -0.06f}; // carried low, muzzle down
        break;
    case Pose::Walk:
    case Pose::Run: {
        const bool run = pose == Pose::Run;
        if (isLeg(limb)) t.angle = (run ? runLegDegrees : walkLegDegrees) * wave;
        if (limb == Limb::LeftArm) t.angle = (run ? runArmDegrees : walkArmDegrees) * wave;
        if (limb == Limb::RightArm) t.angle = 35.f + 8.f * wave; // the gun hand stays on the rifle
        if (limb == Limb::Tail) t.angle = (run ? 10.f : 20.f) * std::sin(cycle * kTwoPi * 2.f);
        if (limb == Limb::Gun) t = {run ? 35.f : 25.f, -0.05f};
        if (limb == Limb::Head) t.lift = 0.015f * std::abs(wave);
        break;
    }
    case Pose::Shoot:
        if (isArm(limb)) t.angle = aimArmDegrees;
        if (limb == Limb::Head && quadruped_)
            t.lift = 0.1f * std::sin(cycle * kTwoPi * 0.5f); // a bite's lunge
        if (limb == Limb::Tail) t.angle = 8.f;
        if (limb == Limb::Gun) t.lift = -0.03f * (1.f - cycle) * (1.f - cycle); // a kick at each burst
        break;
    }
    return t;
}

void CharacterPose::place(Limb limb, LimbMotion& m, LimbState& s) {
    Transform* t = m.held;
    if (!t || (m.angle == m.placedAngle && m.lift == m.placedLift)) return;
    m.placedAngle = m.angle;
    m.placedLift = m.lift;
    // The same angle to the bit turns the limb as last time; a lift alone (the head's bob) only
    // moves it.
    if (!s.turned || std::bit_cast<std::uint32_t>(m.angle) != s.turnedAngleBits) {
        // Positive angles lift the far end toward +z (legs and arms forward, the gun's muzzle
        // down).
        glm::quat q(1.f, 0.f, 0.f, 0.f);
        if (limb == Limb::Tail)
            q = glm::angleAxis(m.angle * kDegrees, glm::vec3(0.f, 1.f, 0.f));
        else if (limb == Limb::Gun)
            q = glm::angleAxis(m.angle * kDegrees, glm::vec3(1.f, 0.f, 0.f));
        else
            q = glm::angleAxis(-m.angle * kDegrees, glm::vec3(1.f, 0.f, 0.f));
        s.turnedReach = lanes::rotate(q, s.reach);
        s.turnedRotation = lanes::multiply(q, s.restRotation);
        s.turnedAngleBits = std::bit_cast<std::uint32_t>(m.angle);
        s.turned = true;
    }
    glm::vec3 lift(0.f);
    if (limb == Limb::Head) lift = glm::vec3(0.f, 0.f, m.lift);
    if (limb == Limb::Gun) lift = glm::vec3(0.f, m.lift, m.lift * 0.5f);
    t->setLocalPositionAndRotation(s.pivot + s.turnedReach + lift, s.turnedRotation);
}

const char* CharacterPose::limbName(Limb limb) { return kLimbNames[static_cast<std::size_t>(limb)]; }

void CharacterPose::lateUpdate() {
    if (!found_) findLimbs();
    holdParts();
    if (heldHealth_ && heldHealth_->dead()) return; // the fall takes over
    float cycle = 0.f;
    pose_ = readPose(cycle);
    const float k = std::min(1.f, time().deltaTime() * blendRate);
    const float sine = std::sin(cycle * kTwoPi); // the swing of this moment, shared by every limb
    for (std::size_t i = 0; i < presentCount_; ++i) {
        const Limb limb = present_[i];
        LimbMotion& m = motions_[i];
        if (!m.held) continue;
        const Target target = targetOf(limb, pose_, cycle, sine);
        m.angle += (target.angle - m.angle) * k;
        m.lift += (target.lift - m.lift) * k;
        place(limb, m, limbs_[static_cast<std::size_t>(limb)]);
    }
}

} // namespace strike::gameplay_scene
