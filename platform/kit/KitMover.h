#pragma once
// KitMover: walks the player over the scene's navigation mesh. Every step goes through
// NavMesh::moveAlongSurface, so the player slides along walls, stops at edges and follows the
// floor's height: it can never leave the walkable floor. Walk, sprint (forward only), crouch and
// prone speeds; jumps are a vertical offset above the mesh surface under gravity; leaning shifts
// the head sideways (not through walls). The player object's pivot is at its feet, its yaw follows
// the KitLook, and its body capsule (layer "Player") moves with it for enemy shots.
//
// Moves made by other code (placing the player at a start point, a navigation agent walking it
// to a point) are noticed: the player is put back on the mesh where it was placed and, for a jump
// of more than kTeleportDistance, its drop time is stamped and the look turned to its new facing.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"
#include "platform/nav/NavArea.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace strike {

class CapsuleCollider;
class Collider;
class GameObject;
class KitInput;
class KitLook;

class KitMover final : public Component {
public:
    KitMover() = default;
    KitMover(const KitMover& other) = default;

    static constexpr float kTeleportDistance = 2.f; // world units moved from outside in one frame

    // --- speeds, world units per second ---
    float walkSpeed = 4.f;
    float sprintSpeed = 7.f;
    float crouchSpeed = 2.f;
    float proneSpeed = 1.f;
    float acceleration = 30.f; // units per second², how fast the speed follows the input
    float jumpSpeed = 5.5f;    // upward speed at take-off
    float gravity = 18.f;      // units per second²

    // --- body: heights above the feet ---
    float standingHeight = 1.8f, crouchingHeight = 1.1f, proneHeight = 0.5f;
    float capsuleRadius = 0.35f;
    float standingEyeHeight = 1.6f, crouchingEyeHeight = 0.95f, proneEyeHeight = 0.35f;
    float headDampingTime = 0.1f; // seconds the camera takes to follow a change of eye height

    // --- leaning ---
    float leanDistance = 0.6f; // sideways head offset at full lean
    float leanSpeed = 4.f;     // lean amount per second

    float snapDistance = 4.f; // how far from the mesh the player may be placed and still land on it
    std::uint32_t areaMask = kAllAreas;

    // --- links (empty: found at start) ---
    Ref<KitInput> input;              // the KitInput on this object
    Ref<KitLook> look;                // the scene's KitLook
    Ref<GameObject> mainObject;       // the rig's root; this object when empty
    Ref<CapsuleCollider> bodyCapsule; // this object's capsule, added when there is none
    Ref<GameObject> leanPoint;        // child "Lean Point" at the head, made when empty
    Ref<Collider> leanCollider;       // the lean point's collider

    // --- state read by the camera and the enemies ---
    bool crouched() const { return state_->crouched; }
    bool prone() const { return state_->prone; }
    bool moving() const { return state_->moving; }
    bool swimming() const { return false; } // levels have no water volumes
    bool sprinting() const { return state_->sprinting; }
    bool jumping() const { return state_->jumping; }
    bool grounded() const { return state_->grounded; }
    // How far the player has dropped since the top of its jump; 0 on the ground.
    float fallingDistance() const { return state_->fallingDistance; }
    float sidewaysInput() const { return state_->sideways; }
    float leanAmount() const { return state_->lean; }           // -1 (left) .. 1 (right)
    float leanPosition() const { return state_->leanPosition; } // sideways head offset, world units
    float headMidPosition() const { return state_->eyeHeight; } // eye height above the feet
    float capsuleHeight() const;
    float dropTime() const { return state_->dropTime; } // when the player was last put down
    float horizontalSpeed() const;
    const glm::vec3& velocity() const { return state_->velocity; }
    bool onNavMesh() const { return state_->onMesh; }

    void setProne(bool prone) { state_->prone = prone; }
    // Puts the player's feet at the mesh point nearest `position` and stamps the drop time.
    void teleport(const glm::vec3& position);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void makeBody();
    void noticeOutsideMove(bool scripted);
    bool snapTo(const glm::vec3& feet);
    void dropped();
    void followAgent(float dt);
    void updateStance();
    void updateVertical(float dt);
    void walk(float dt);
    void updateLean(float dt);
    float leanReach(float side) const;
    float heading() const;
    void writePose();

    struct State {
        glm::vec3 surface{0.f};  // the feet on the mesh
        glm::vec3 velocity{0.f}; // horizontal, world units per second
        float offset = 0.f;      // height above the surface (jumps)
        float verticalVelocity = 0.f;
        float apex = 0.f;
        float fallingDistance = 0.f;
        float sideways = 0.f;
        float lean = 0.f;
        float leanPosition = 0.f;
        float eyeHeight = 1.6f;
        float capsuleHeight = 1.8f;
        float dropTime = 0.f;
        bool onMesh = false;
        bool grounded = true;
        bool jumping = false;
        bool jumpLatched = false;
        bool crouched = false;
        bool prone = false;
        bool sprinting = false;
        bool moving = false;
        bool warnedOffMesh = false;
        std::uint64_t writtenVersion = 0;
        glm::vec3 writtenPosition{0.f};
        float writtenYaw = 0.f;
    };
    KitRuntime<State> state_;
};

} // namespace strike
