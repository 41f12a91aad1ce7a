/*
 * Keeps a transform's local position, rotation and scale as the source, with the world matrix,
 * rotation and scale as a cache over them. Local setters store a value and call markDirty, which
 * flags the subtree; a world getter then rebuilds what is flagged, parent first. World setters
 * convert their argument through the parent and hand it to the local setters. A clean transform
 * has clean ancestors, so a read checks its own flag only.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lanes.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneChanges.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace strike {

// Only the local pose is copied. The copy starts with no parent, children or pose watchers, and
// dirty, so its world values are worked out on first read.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

glm::vec3 Transform::localEulerAngles() const { return math::toEuler(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // basisOf builds its columns on the assumption of a unit quaternion, so the length is taken
    // out here.
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    // Needs the old value, so it comes before the assignment; setting an equal scale stamps no
    // layout change.
    if (s != localScale_) SceneChanges::layoutChanged(*this);
    localScale_ = s;
    markDirty();
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

namespace {
// One clock for every transform: a change stamps the changed node with a fresh value, so the
// newest stamp along a chain changes whenever any pose along it (or the chain itself) changes.
std::uint64_t gPoseClock = 0;
} // namespace

void Transform::markDirty() {
    // Stamped before the early return: of two sets with no read between, say stamps 7 and 8, the
    // second stops below, yet version() must still differ.
    version_ = ++gPoseClock;
    // A dirty node's descendants are dirty already, and its watchers told: a read since the
    // last change would have cleaned it.
    if (dirty_) return;
    dirty_ = true;
    if (!poseWatchers_.empty()) notifyPoseWatchers();
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::notifyPoseWatchers() {
    for (Component* c : poseWatchers_)
        c->onPoseChanged();
}

void Transform::watchPose(Component& watcher) {
    if (std::find(poseWatchers_.begin(), poseWatchers_.end(), &watcher) == poseWatchers_.end())
        poseWatchers_.push_back(&watcher);
}

void Transform::unwatchPose(Component& watcher) { std::erase(poseWatchers_, &watcher); }

namespace {

using lanes::Lanes;
using lanes::pick;
using lanes::splat;

// glm::mat3_cast(q) with column c times scale[c], element by element as glm works each out;
// element [c][r] (column c, row r) comes in every lane, ready to scale a column of the parent's
// matrix. A scale of exactly 1 gives the rotation's own elements (x * 1 is x).
struct Basis {
    Lanes e[3][3];
};
// For a quarter turn about z, z and w are both 0.7071, so zz and wz are 0.5: the diagonal is 0, 0,
// 1, plus starts with 1 and minus with -1. With scale (2, 1, 1) column 0 comes out as (0, 2, 0).
Basis basisOf(const glm::quat& rotation, const glm::vec3& scale) {
    const Lanes q = lanes::load(rotation); // x, y, z, w
    const Lanes s = {scale.x, scale.y, scale.z, 1.f};
    const Lanes one = splat(1.f), two = splat(2.f);
    const Lanes squares = q * q; // xx, yy, zz
    const Lanes diagonal = (one - two * (pick<1, 0, 0, 3>(squares) + pick<2, 2, 1, 3>(squares))) * s;
    const Lanes cross = pick<0, 0, 1, 3>(q) * pick<1, 2, 2, 3>(q);    // xy, xz, yz
    const Lanes spin = pick<3, 3, 3, 3>(q) * pick<2, 1, 0, 3>(q);     // wz, wy, wx
    // An element takes the scale of its column, not its row, hence the order x, z, y here and y,
    // x, z below.
    const Lanes plus = (two * (cross + spin)) * pick<0, 2, 1, 3>(s);  // [0][1], [2][0], [1][2]
    const Lanes minus = (two * (cross - spin)) * pick<1, 0, 2, 3>(s); // [1][0], [0][2], [2][1]
    return {{{pick<0, 0, 0, 0>(diagonal), pick<0, 0, 0, 0>(plus), pick<1, 1, 1, 1>(minus)},
             {pick<0, 0, 0, 0>(minus), pick<1, 1, 1, 1>(diagonal), pick<2, 2, 2, 2>(plus)},
             {pick<1, 1, 1, 1>(plus), pick<2, 2, 2, 2>(minus), pick<2, 2, 2, 2>(diagonal)}}};
}

} // namespace

void Transform::recomputeDirty() const {
    // The parent first, before anything of ours is held.
    if (parent_) parent_->recompute();
    // T * R * S: the rotation's columns scaled.
    const Basis basis = basisOf(localRotation_, localScale_);
    const bool unitScale = localScale_ == glm::vec3(1.f);
    if (parent_) {
        // Both matrices are affine, so each column needs only the parent's first three columns.
        const glm::mat4& m = parent_->world_;
        // The parent's columns 0 to 2 end in 0 and its column 3 in 1, so the fourth lane comes out
        // right without being handled.
        const Lanes p0 = lanes::load(m[0]), p1 = lanes::load(m[1]), p2 = lanes::load(m[2]);
        for (int c = 0; c < 3; ++c)
            lanes::store(world_[c], p0 * basis.e[c][0] + p1 * basis.e[c][1] + p2 * basis.e[c][2]);
        lanes::store(world_[3], p0 * localPosition_.x + p1 * localPosition_.y + p2 * localPosition_.z +
                                    lanes::load(m[3]));
        // Normalized at each level so rounding does not build up down a deep chain. Scale plays no
        // part in it.
        worldRotation_ = glm::normalize(lanes::multiply(parent_->worldRotation_, localRotation_));
        unscaledChain_ = unitScale && parent_->unscaledChain_;
        // Multiplied axis by axis: a parent at (2, 2, 2) and a local (1, 1, 3) give (2, 2, 6).
        lossyScale_ = unitScale ? parent_->lossyScale_ : parent_->lossyScale_ * localScale_;
    } else {
        for (int c = 0; c < 3; ++c)
            world_[c] = glm::vec4(basis.e[c][0][0], basis.e[c][1][0], basis.e[c][2][0], 0.f);
        world_[3] = glm::vec4(localPosition_, 1.f);
        worldRotation_ = localRotation_;
        unscaledChain_ = unitScale;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

// The ancestors are walked because markDirty stops at a dirty node and leaves those below with
// older stamps: an own stamp of 5 under a parent stamped 9 gives 9.
std::uint64_t Transform::version() const {
    std::uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_)
        v = std::max(v, p->version_);
    return v;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::eulerAngles() const { return math::toEuler(rotation()); }
glm::vec3 Transform::lossyScale() const {
    recompute();
    return lossyScale_;
}

glm::vec3 Transform::localPositionFor(const glm::vec3& world) const {
    return parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.f)) : world;
}

// World is parent times local, so the parent's inverse goes on the left: a parent yawed 90 degrees
// and a wanted yaw of 120 leave 30.
glm::quat Transform::localRotationFor(const glm::quat& world) const {
    return parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

void Transform::setPosition(const glm::vec3& p) { setLocalPosition(localPositionFor(p)); }

void Transform::setRotation(const glm::quat& q) { setLocalRotation(localRotationFor(q)); }

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(math::fromEuler(degrees)); }

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setLocalPositionAndRotation(localPositionFor(p), localRotationFor(q));
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::translate(const glm::vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat r = math::fromEuler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's; the first needs no trip through the parent.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

const HierarchyStamps& Transform::hierarchyStamps() const { return root().stamps_; }

std::uint64_t Transform::newestLayoutChange() const {
    std::uint64_t newest = 0;
    for (const Transform* t = this; t; t = t->parent_)
        newest = std::max(newest, t->layoutStamp_);
    return newest;
}

const Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}
Transform& Transform::root() { return const_cast<Transform&>(std::as_const(*this).root()); }

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse a transform as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

// Both stamps go out while parent_ is still set; if it were cleared first, root() would end here
// and miss the hierarchy being left.
void Transform::detachFromParent() {
    if (!parent_) return;
    // The hierarchy left (setParent stamps the one joined).
    SceneChanges::structureChanged(*this);
    SceneChanges::layoutChanged(*this);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the parent chain would keep root() and version() walking forever.
    if (parent && parent->isChildOf(*this)) {
        Log::error("Transform::setParent: '", gameObject().name(),
                   "' cannot become a child of its own descendant '", parent->gameObject().name(), "'");
        return;
    }
    // Read before the detach: a dirty pose would otherwise be worked out without the old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The hierarchy joined (or this one, when it stays on its own).
    SceneChanges::structureChanged(*this);
    SceneChanges::layoutChanged(*this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = glm::vec3(parent_->worldToLocal() * glm::vec4(worldPos, 1.f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            // An axis the parent has flattened to 0 cannot be undone, so it gets 0 instead of a
            // division; otherwise a world scale of 6 under a parent at 2 gives 3.
            glm::vec3 ps = parent_->lossyScale();
            localScale_ =
                glm::vec3(ps.x != 0.f ? worldScale.x / ps.x : 0.f, ps.y != 0.f ? worldScale.y / ps.y : 0.f,
                          ps.z != 0.f ? worldScale.z / ps.z : 0.f);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    dirty_ = false; // force propagation to the subtree
    markDirty();
    gameObject().refreshHierarchyState();
}

// Takes one path segment per level: "Arm/Hand" looks for Arm among the direct children, then for
// Hand among Arm's. A name without a slash is matched against direct children only.
Transform* Transform::find(std::string_view path) const {
    std::string_view head = path;
    std::string_view rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (rest.empty()) return c;
        // No return on a miss: with two children named Arm, the second is still tried when the
        // first has no Hand.
        if (Transform* t = c->find(rest)) return t;
    }
    return nullptr;
}

} // namespace strike
