#pragma once
// ColliderBody: put on an object whose child colliders move with it, such as a character's model
// with a hit volume on each limb. While it is enabled and nothing from the root down to it is
// scaled, the non-trigger boxes, spheres and capsules on its direct children (each unscaled
// itself) are one object in the collision world: a compound of their shapes at their local poses,
// placed at this object's world pose. A walking character then costs one broadphase update a
// frame instead of one per limb, and its limbs' world matrices are not worked out for physics.
//
// Queries still see every member as itself: hits report the member collider, and its layer,
// trigger flag, `self` and ignored pairs filter it at query time. A member that is disabled,
// destroyed or deactivated leaves at once; a collider added under the body, or moved in or out,
// joins or leaves at the next sync; children that do not qualify stay colliders of their own, as
// do all of them while the body is disabled or scaled. The world looks at each body once a sync
// (a few comparisons when nothing moved), since a limb's local change is not reported while no
// one reads its world pose.

#include "platform/core/Component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

class btCollisionObject;

namespace strike {

class BodyShape;
class Collider;
class PhysicsWorld;

class ColliderBody final : public Component {
public:
    // Marks the body's Bullet object (its user index); the user pointer is the body.
    static constexpr int kBulletTag = 0x626f6479;

    ColliderBody();
    // Carries no state: a copy groups its own children once enabled.
    ColliderBody(const ColliderBody& other);
    ~ColliderBody() override;

    // The child colliders moving as this body, in the order of its compound's children.
    std::span<Collider* const> members() const { return members_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPoseChanged() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    struct LocalPose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };

    // --- PhysicsWorld use ---
    void attach(PhysicsWorld& world, std::size_t index);
    // `releaseMembers` false: the world is going away, the members are not put back into it.
    void detach(bool releaseMembers = true);
    // Once per sync: follows its own pose and the members' local poses.
    void sync();

    // --- Collider use ---
    // Something under the body changed (a collider added, moved in, made solid): the members are
    // worked out again at the next sync.
    void membersChanged() { regroupQueued_ = true; }
    // `member` leaves now (its Bullet object and shape go with it: it is being rebuilt or removed).
    void release(Collider& member);
    // Puts a member's own Bullet object where it is within the body (for a query it probes).
    void placeMember(const Collider& member) const;

    bool qualifies(const Collider& collider) const;
    void regroup();
    void rebuildObject();
    void dropObject();
    // Writes the members' local poses into the compound; false if none changed.
    bool followMembers(bool& membersLeft);
    void updateLocalBox();
    // Hands the current world pose to Bullet; `force` even when it is where Bullet has it.
    void pushPose(bool force);

    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    std::vector<Collider*> members_;
    std::vector<LocalPose> memberPoses_; // as last written into the compound
    std::vector<float> memberReach_;     // how far each member's shape reaches from its centre
    std::unique_ptr<BodyShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    glm::vec3 pushedOrigin_{0.f};
    glm::quat pushedRotation_{1.f, 0.f, 0.f, 0.f};
    bool inBullet_ = false;
    bool regroupQueued_ = true;
    bool moved_ = true;     // our own pose was reported changed since the last sync
    bool grouping_ = false; // whether the chain was unscaled at the last regroup
    bool badPoseLogged_ = false;
    bool outOfWorldLogged_ = false;
};

} // namespace strike
