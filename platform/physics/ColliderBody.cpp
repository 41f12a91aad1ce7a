/*
 * Joins a transform's solid, unscaled primitive child colliders into one Bullet compound, so
 * moving the parent updates one object instead of one per child. Pose reports only set a flag;
 * sync then regroups the members if needed, or follows their local poses, refreshes the local box
 * and pushes the world pose, in that order. The compound points at shapes the members still own,
 * so it is dropped or rebuilt before a member's shape is freed. While joined, a member's own
 * object stays out of the Bullet world.
 */
#include "platform/physics/ColliderBody.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BodyShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/RayTests.h"
#include "platform/physics/WorldLimit.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

namespace strike {

ColliderBody::ColliderBody() { receivesFrameUpdates_ = false; }

// Members and Bullet objects belong to the source and are not copied: a collider's body_ can name
// only one body.
ColliderBody::ColliderBody(const ColliderBody& other) : Component(other) {}

ColliderBody::~ColliderBody() {
    if (world_) world_->remove(*this);
}

void ColliderBody::onEnable() { PhysicsWorld::of(scene()).add(*this); }

void ColliderBody::onDisable() {
    if (world_) world_->remove(*this);
}

void ColliderBody::onDestroy() {
    if (world_) world_->remove(*this);
}

// The pose is read in sync, so several changes before it cost one push.
void ColliderBody::onPoseChanged() { moved_ = true; }

void ColliderBody::attach(PhysicsWorld& world, std::size_t index) {
    world_ = &world;
    worldIndex_ = index;
    transform().watchPose(*this);
    // The children are looked at in the next sync; until then they are colliders of their own.
    regroupQueued_ = true;
    moved_ = true;
}

void ColliderBody::detach(bool releaseMembers) {
    // The list is emptied and each body_ cleared before any rebuild, so Collider::rebuild does not
    // call back into release.
    std::vector<Collider*> leaving = std::move(members_);
    members_.clear();
    for (Collider* m : leaving) {
        m->body_ = nullptr;
        m->bodyIndex_ = -1;
    }
    // Must come before the members' shapes are reset below, since the compound holds plain
    // pointers to them.
    dropObject();
    for (Collider* m : leaving) {
        // Their objects were not in the Bullet world while they were members.
        m->object_.reset();
        m->shape_.reset();
        // Gives the collider an object of its own again. Without releaseMembers it is left with
        // neither object nor shape.
        if (releaseMembers) m->rebuild();
    }
    transform().unwatchPose(*this);
    world_ = nullptr;
    regroupQueued_ = true;
}

// Both scales are tested because they can differ: a child set back from scale 2 to 1 keeps a shape
// built at 2 until its own sync rebuilds it. That rebuild tells this body, so the child is
// considered again.
bool ColliderBody::qualifies(const Collider& c) const {
    const Transform& t = c.transform();
    return c.world_ == world_ && c.object_ && !c.isTrigger() && t.parent() == &transform() &&
           t.localScale() == glm::vec3(1.f) && c.builtScale_ == glm::vec3(1.f) &&
           rays::isPrimitive(*c.shape_);
}

void ColliderBody::regroup() {
    regroupQueued_ = false;
    moved_ = false;
    const Transform& t = transform();
    // Member shapes are built at scale 1 and their poses ignore scale, so a scaled chain cannot be
    // grouped: the wanted list stays empty and the members all go back to objects of their own.
    grouping_ = world_ && t.unscaled();
    std::vector<Collider*> wanted; // only when the members change
    if (grouping_)
        for (const Transform* child : t.children())
            for (const auto& component : child->gameObject().components())
                if (Collider* c = componentCast<Collider>(component.get()); c && qualifies(*c))
                    wanted.push_back(c);
    std::vector<Collider*> leaving;
    for (Collider* m : members_)
        if (std::find(wanted.begin(), wanted.end(), m) == wanted.end()) {
            leaving.push_back(m);
            // Cleared now, so that the rebuild at the end does not try to release a collider that
            // has already left.
            m->body_ = nullptr;
            m->bodyIndex_ = -1;
        }
    for (Collider* c : wanted)
        if (c->body_ != this) {
            // It was an object of its own in the Bullet world until now.
            world_->bullet().removeCollisionObject(c->object_.get());
            c->body_ = this;
        }
    members_ = std::move(wanted);
    // The new compound first: the old one still refers to the leaving members' shapes.
    rebuildObject();
    for (Collider* m : leaving) {
        m->object_.reset();
        m->shape_.reset();
        m->rebuild();
    }
}

// Called when a member is about to be rebuilt or detached. The compound is remade without it
// first, which also renumbers the remaining children; only then is the member's shape freed.
void ColliderBody::release(Collider& member) {
    auto at = std::find(members_.begin(), members_.end(), &member);
    if (at == members_.end()) return;
    members_.erase(at);
    member.body_ = nullptr;
    member.bodyIndex_ = -1;
    rebuildObject();
    member.object_.reset();
    member.shape_.reset();
}

void ColliderBody::dropObject() {
    // An object can exist outside the Bullet world, when its box passed the world limit or its
    // pose was not finite, so inBullet_ decides whether to remove it.
    if (object_ && inBullet_) world_->bullet().removeCollisionObject(object_.get());
    inBullet_ = false;
    object_.reset();
    shape_.reset();
}

namespace {

// A member's shape in the body's frame: its local pose, then its own centre offset.
btTransform childPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& center,
                      bool centred) {
    // At position (1, 0, 0), turned 90 degrees about y, a centre of (0, 0, 2) turns to (2, 0, 0)
    // and the origin is (3, 0, 0).
    const glm::vec3 origin = centred ? position : position + rotation * center;
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), toBullet(origin));
}

} // namespace

// members_, memberPoses_, memberReach_ and the compound's children share one index, which
// bodyIndex_ repeats, so a change in membership remakes them all together.
void ColliderBody::rebuildObject() {
    dropObject();
    memberPoses_.clear();
    memberReach_.clear();
    if (members_.empty()) return;
    shape_ = std::make_unique<BodyShape>(static_cast<int>(members_.size()));
    for (std::size_t i = 0; i < members_.size(); ++i) {
        Collider& m = *members_[i];
        const Transform& ct = m.transform();
        const LocalPose pose{ct.localPosition(), ct.localRotation()};
        memberPoses_.push_back(pose);
        // The farthest any point of the shape lies from its centre.
        memberReach_.push_back(m.boxRule_ == Collider::BoxRule::Round ? m.boxHalf_.x
                                                                      : glm::length(m.boxHalf_));
        shape_->addChildShape(childPose(pose.position, pose.rotation, m.shapeCenter_, m.centred_),
                              m.shape_.get());
        // Ray tests report a child as the member's own object.
        m.shape_->setUserPointer(m.object_.get());
        m.bodyIndex_ = static_cast<int>(i);
    }
    updateLocalBox();
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    // The user pointer is a ColliderBody here but a Collider on a collider's own object; the tag
    // tells the two apart.
    object_->setUserIndex(kBulletTag);
    pushPose(true);
}

bool ColliderBody::followMembers(bool& membersLeft) {
    bool changed = false;
    const Transform* self = &transform();
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Collider& m = *members_[i];
        const Transform& ct = m.transform();
        if (ct.parent() != self || ct.localScale() != glm::vec3(1.f)) {
            // The remaining members are not looked at: sync regroups next, and that reads all the
            // poses afresh.
            membersLeft = true;
            return changed;
        }
        const glm::vec3& position = ct.localPosition();
        const glm::quat& rotation = ct.localRotation();
        LocalPose& was = memberPoses_[i];
        if (position == was.position && rotation == was.rotation) continue;
        was = {position, rotation};
        // Written through the reference, so the compound does not recompute its box; sync calls
        // updateLocalBox afterwards.
        shape_->getChildTransform(static_cast<int>(i)) =
            childPose(position, rotation, m.shapeCenter_, m.centred_);
        changed = true;
    }
    return changed;
}

void ColliderBody::updateLocalBox() {
    // Each member's ball around its centre, which holds it at any turn: a box a little larger
    // than the tightest costs nothing in results (queries test each member exactly) and saves
    // turning six boxes every frame.
    btVector3 min, max;
    // Needs at least one member, or min and max stay unset. Balls at x = 5 with reach 1 and x = 0
    // with reach 2 give a box from -2 to 6.
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const btVector3& centre = shape_->getChildTransform(static_cast<int>(i)).getOrigin();
        // For a box this is its half diagonal: half extents (1, 2, 2) reach 3.
        const btScalar r = memberReach_[i];
        const btVector3 reach(r, r, r);
        if (i == 0) {
            min = centre - reach;
            max = centre + reach;
        } else {
            min.setMin(centre - reach);
            max.setMax(centre + reach);
        }
    }
    shape_->setLocalBox(min, max);
}

void ColliderBody::pushPose(bool force) {
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    if (!world_limit::finitePose(origin, rotation)) {
        if (!badPoseLogged_) {
            badPoseLogged_ = true;
            Log::error("ColliderBody::sync: the pose of '", gameObject().name(),
                       "' is not finite; its colliders stay where they were");
        }
        return;
    }
    // An object taken out at the world limit keeps its last accepted pose here. Moving back to
    // exactly that pose must still add it again, hence the inBullet_ test. With force, a changed
    // local box is pushed even though the body itself stood still.
    if (!force && inBullet_ && origin == pushedOrigin_ && rotation == pushedRotation_) return;
    btTransform& pose = object_->getWorldTransform();
    pose.getBasis().setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    pose.setOrigin(toBullet(origin));
    btVector3 min, max;
    // Worked out from the local box, so updateLocalBox has to run before this.
    shape_->getAabb(pose, min, max);
    if (!world_limit::boxInside(min, max)) {
        if (!outOfWorldLogged_) {
            outOfWorldLogged_ = true;
            Log::error("ColliderBody: '", gameObject().name(), "' spans (", min.x(), ", ", min.y(), ", ",
                       min.z(), ") to (", max.x(), ", ", max.y(), ", ", max.z(), "), beyond the world's ",
                       PhysicsWorld::kMaxCoordinate, " units from the origin; its colliders cannot be hit");
        }
        // The object and its members are kept, only out of the Bullet world, so a later pose
        // within the limit can put it back.
        if (inBullet_) world_->bullet().removeCollisionObject(object_.get());
        inBullet_ = false;
        return;
    }
    if (inBullet_) {
        world_->refreshBounds(*object_, min, max);
    } else {
        world_->bullet().addCollisionObject(object_.get());
        inBullet_ = true;
    }
    pushedOrigin_ = origin;
    pushedRotation_ = rotation;
}

void ColliderBody::sync() {
    if (regroupQueued_) {
        // Ends in a forced push of the current pose if there are members, so nothing is left to do
        // this time.
        regroup();
        return;
    }
    const bool ownMoved = moved_;
    moved_ = false;
    // Reading the chain's scale also keeps our own pose changes reported.
    if (ownMoved && transform().unscaled() != grouping_) {
        regroup();
        return;
    }
    if (members_.empty()) return;
    bool membersLeft = false;
    const bool membersMoved = followMembers(membersLeft);
    if (membersLeft) {
        regroup();
        return;
    }
    // The box comes first, as pushPose reads it; moved members force the push even when the body's
    // pose is the same.
    if (membersMoved) updateLocalBox();
    if (ownMoved || membersMoved) pushPose(membersMoved);
}

// A member's own object is not updated while it is joined, so its world pose is composed here from
// the last one written to the compound: a body at x = 10 and a child at x = 2, both unturned, give
// 12.
void ColliderBody::placeMember(const Collider& member) const {
    if (!object_ || member.bodyIndex_ < 0) return;
    member.object_->setWorldTransform(object_->getWorldTransform() *
                                      shape_->getChildTransform(member.bodyIndex_));
}

} // namespace strike
