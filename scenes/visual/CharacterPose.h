#pragma once
// CharacterPose: swings an enemy model's limbs from its Animator, on the "Model" object the
// animator sits on. Each late update it reads the animator's current state (by position in the
// enemy controller: 0 idle, 1 walk, 2 run, 3 shoot) and normalised time, and turns each limb
// about its top end:
//   idle   legs still, a slow sway of the arms (a dog sits and wags its tail);
//   walk   legs and arms swing opposite, once per loop of the state;
//   run    the same, wider (and faster, the run loop being shorter);
//   shoot  legs still, both arms forward with the rifle raised (a dog's head lunges).
// Limbs are the model's parts found by name (see EnemyModel): "Left/Right Arm", "Left/Right Leg",
// "Front/Back Left/Right Leg", "Tail", "Gun", "Head". The model object itself is left alone (it
// tips over on death), and once the character's KitNpcHealth reports dead the pose freezes.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace strike {
class Animator;
class KitNpcHealth;
} // namespace strike

namespace strike::gameplay_scene {

class CharacterPose final : public Component {
public:
    enum class Limb : std::uint8_t {
        LeftArm,
        RightArm,
        LeftLeg,
        RightLeg,
        FrontLeftLeg,
        FrontRightLeg,
        BackLeftLeg,
        BackRightLeg,
        Tail,
        Gun,
        Head,
        Count
    };
    enum class Pose : std::uint8_t { Idle, Walk, Run, Shoot };

    CharacterPose() = default;
    CharacterPose(const CharacterPose& other); // configuration only; limbs are found again

    // --- amplitudes, degrees either way of rest ---
    float walkLegDegrees = 28.f, runLegDegrees = 46.f;
    float walkArmDegrees = 20.f, runArmDegrees = 38.f;
    float idleSwayDegrees = 3.f;
    float aimArmDegrees = 82.f; // arms forward in the shoot pose
    float blendRate = 14.f;     // per second: how fast a limb follows a change of pose

    // The pose and angle of the last late update (degrees about the limb's swing axis; 0 at rest).
    Pose pose() const { return pose_; }
    float angle(Limb limb) const {
        const int slot = slotOf_[static_cast<std::size_t>(limb)];
        return slot < 0 ? 0.f : motions_[static_cast<std::size_t>(slot)].angle;
    }
    bool hasLimb(Limb limb) const { return static_cast<bool>(limbs_[static_cast<int>(limb)].transform); }
    // The name of the model's part that a limb drives ("Left Arm", "Tail", ...).
    static const char* limbName(Limb limb);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    // What each frame reads and writes of a limb, kept apart from the rest so that the limbs a
    // model has share a few cache lines.
    struct LimbMotion {
        Transform* held = nullptr; // the limb while the held parts are current (see holdParts)
        float angle = 0.f;
        float lift = 0.f; // metres along the limb's lift direction (head lunge, gun raise)
        // What the transform was last set from; a limb that has settled is not set again.
        float placedAngle = std::numeric_limits<float>::quiet_NaN();
        float placedLift = std::numeric_limits<float>::quiet_NaN();
    };
    struct LimbState {
        Ref<Transform> transform;
        glm::vec3 restPosition{0.f};
        glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 pivot{0.f}; // local point the limb turns about
        glm::vec3 reach{0.f}; // restPosition - pivot, the arm the turn swings
        // The last turn worked out (once `turned`): its angle's bits, the reach turned and the
        // turned rest rotation.
        bool turned = false;
        std::uint32_t turnedAngleBits = 0;
        glm::vec3 turnedReach{0.f};
        glm::quat turnedRotation{1.f, 0.f, 0.f, 0.f};
    };
    struct Target {
        float angle = 0.f, lift = 0.f;
    };

    void findLimbs();
    void holdParts();
    Pose readPose(float& cycle) const;
    Target targetOf(Limb limb, Pose pose, float cycle, float sine) const;
    static void place(Limb limb, LimbMotion& motion, LimbState& state);

    // Read every frame, together, in the lines after the settings: the limbs the model has (a
    // soldier has six of the eleven) in limb order with their motions in the same order, and
    // plain pointers to the parts, valid while no structural change newer than heldAt_ is stamped
    // on the model's hierarchy (and only while every held limb is a child of the model).
    std::uint8_t presentCount_ = 0;
    bool holding_ = false;
    bool found_ = false;
    bool quadruped_ = false; // a dog: its head lunges when it bites
    Pose pose_ = Pose::Idle;
    std::uint64_t heldAt_ = 0;
    const Animator* heldAnimator_ = nullptr;
    const KitNpcHealth* heldHealth_ = nullptr;
    std::array<Limb, static_cast<int>(Limb::Count)> present_{};
    std::array<LimbMotion, static_cast<int>(Limb::Count)> motions_{};
    std::array<std::int8_t, static_cast<int>(Limb::Count)> slotOf_{}; // limb -> motions_ index, or -1

    std::array<LimbState, static_cast<int>(Limb::Count)> limbs_{};
    Ref<Animator> animator_;
    Ref<KitNpcHealth> health_;
};

} // namespace strike::gameplay_scene
