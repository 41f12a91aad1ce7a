#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent. World values
// are cached and recomputed lazily after any change up the chain.

#include "platform/core/Component.h"
#include "platform/core/Lanes.h"
#include "platform/core/SceneChanges.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace strike {

enum class Space { World, Self };

// Cache-line aligned: a level moves thousands of them a frame, each change walking a subtree.
class alignas(64) Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // --- local ---
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    void setLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    void setLocalEulerAngles(const glm::vec3& degrees);

    // --- world ---
    glm::vec3 position() const {
        recompute();
        return glm::vec3(world_[3]);
    }
    glm::quat rotation() const {
        recompute();
        return worldRotation_;
    }
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    // True while every local scale from the root down to this transform is exactly 1, so the
    // lossy scale is 1 without a multiply; kept with the world pose, behind the same dirty flag.
    bool unscaled() const {
        recompute();
        return unscaledChain_;
    }
    const glm::mat4& localToWorld() const {
        recompute();
        return world_;
    }
    glm::mat4 worldToLocal() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::vec3 transformPoint(const glm::vec3& p) const {
        // glm's matrix times (p, 1), lane for lane: (m0 p.x + m1 p.y) + (m2 p.z + m3 * 1).
        const glm::mat4& m = localToWorld();
        const lanes::Lanes point = (lanes::load(m[0]) * p.x + lanes::load(m[1]) * p.y) +
                                   (lanes::load(m[2]) * p.z + lanes::load(m[3]));
        return {point[0], point[1], point[2]};
    }
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    Transform& root();
    const Transform& root() const;
    // Re-parents; with worldPositionStays the object keeps its world pose.
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by name or by path ("Arm/Hand"), searching active and inactive children.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    std::size_t siblingIndex() const;
    // The change stamps of the hierarchy this transform is in (see SceneChanges).
    const HierarchyStamps& hierarchyStamps() const;
    // The newest layout change stamped on this transform or on any above it (see SceneChanges):
    // what a UI rectangle here is resolved from, short of changes everywhere.
    std::uint64_t newestLayoutChange() const;
    // The newest layout change stamped on this transform itself, and on it or anywhere below it.
    std::uint64_t ownLayoutChange() const { return layoutStamp_; }
    std::uint64_t newestLayoutChangeBelow() const { return layoutBelowStamp_; }

    // Bumped on every change of this transform's world pose (own or inherited).
    std::uint64_t version() const;

    // A component of this object that wants onPoseChanged (see Component), until it unwatches.
    void watchPose(Component& watcher);
    void unwatchPose(Component& watcher);

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneChanges;
    // The local values that put us at this world position / rotation under our parent.
    glm::vec3 localPositionFor(const glm::vec3& world) const;
    glm::quat localRotationFor(const glm::quat& world) const;
    void markDirty();
    void notifyPoseWatchers();
    // Brings the cached world values up to date (the parent's first) when anything up the chain
    // changed since they were last worked out.
    void recompute() const {
        if (dirty_) recomputeDirty();
    }
    void recomputeDirty() const;
    void detachFromParent();

    // A local pose set touches two cache lines: the local position and rotation (with the
    // parent, read by every walk up the chain), right after the component's own fields, and the
    // next line, which holds all a change cascade reads (markDirty). What a recompute writes
    // follows.
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Transform* parent_ = nullptr;
    alignas(64) std::uint64_t version_ = 0; // 64 bits: a busy level would wrap 32 within hours
    mutable bool dirty_ = true;
    mutable bool unscaledChain_ = true; // see unscaled()
    std::vector<Transform*> children_;
    std::vector<Component*> poseWatchers_;

    glm::vec3 localScale_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 lossyScale_{1.f};
    mutable glm::mat4 world_{1.f};
    HierarchyStamps stamps_;             // meaningful on a topmost transform only
    std::uint64_t layoutStamp_ = 0;      // the newest layout change at this transform itself
    std::uint64_t layoutBelowStamp_ = 0; // the same at it or anywhere below it
};

} // namespace strike
