#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneChanges.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace strike {

Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

glm::vec3 Transform::localEulerAngles() const { return math::toEuler(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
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

void Transform::recompute() const {
    if (!dirty_) return;
    // T * R * S written out: the rotation's columns scaled, the position as the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.f), glm::vec4(r[1] * localScale_.y, 0.f),
                          glm::vec4(r[2] * localScale_.z, 0.f), glm::vec4(localPosition_, 1.f));
    const bool unitScale = localScale_ == glm::vec3(1.f);
    if (parent_) {
        parent_->recompute();
        // Both matrices are affine, so each column needs only the parent's first three columns.
        const glm::mat4& p = parent_->world_;
        for (int c = 0; c < 3; ++c)
            world_[c] = p[0] * local[c].x + p[1] * local[c].y + p[2] * local[c].z;
        world_[3] = p[0] * local[3].x + p[1] * local[3].y + p[2] * local[3].z + p[3];
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        unscaledChain_ = unitScale && parent_->unscaledChain_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        unscaledChain_ = unitScale;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

std::uint64_t Transform::version() const {
    std::uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_)
        v = std::max(v, p->version_);
    return v;
}

const glm::mat4& Transform::localToWorld() const {
    recompute();
    return world_;
}
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }
glm::quat Transform::rotation() const {
    recompute();
    return worldRotation_;
}
glm::vec3 Transform::eulerAngles() const { return math::toEuler(rotation()); }
glm::vec3 Transform::lossyScale() const {
    recompute();
    return lossyScale_;
}
bool Transform::unscaled() const {
    recompute();
    return unscaledChain_;
}

glm::vec3 Transform::localPositionFor(const glm::vec3& world) const {
    return parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.f)) : world;
}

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

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.f));
}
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

const HierarchyStamps& Transform::hierarchyStamps() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t->stamps_;
}

std::uint64_t Transform::newestLayoutChange() const {
    std::uint64_t newest = 0;
    for (const Transform* t = this; t; t = t->parent_)
        newest = std::max(newest, t->layoutStamp_);
    return newest;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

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
    if (parent && parent->isChildOf(*this)) {
        Log::error("Transform::setParent: '", gameObject().name(),
                   "' cannot become a child of its own descendant '", parent->gameObject().name(), "'");
        return;
    }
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
        if (Transform* t = c->find(rest)) return t;
    }
    return nullptr;
}

} // namespace strike
