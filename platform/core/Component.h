#pragma once
// Component: a piece of behaviour or data attached to a GameObject. The lifecycle hooks run as
// the frame loop promises: awake once when the object is first active in a live scene, onEnable
// each time it becomes enabled on an active object, start once before the first update, then
// update and lateUpdate every frame, and onDisable / onDestroy on the way out.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>

namespace strike {

class GameObject;
class Transform;
class Scene;
class Engine;
class Clock;
class Random;

class Component : public Object {
public:
    Component() = default;
    // Copies the editor-set state only; the copy belongs to no object until it is attached.
    Component(const Component& other)
        : Object(other), receivesFrameUpdates_(other.receivesFrameUpdates_), enabled_(other.enabled_),
          cloner_(other.cloner_), typeId_(other.typeId_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    Scene& scene() const;
    Engine& engine() const;
    const Clock& time() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return enabledState_; }

    template <class T> T* getComponent() const;
    // The id of this component's concrete type (see ComponentCast.h), 0 when it is not known.
    std::uint32_t typeId() const { return typeId_; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The defaults tell the frame loop they are not needed: once both have run, the component
    // is no longer visited. An override must not call them.
    virtual void update() { frameHookUnused(kUpdateHook); }
    virtual void lateUpdate() { frameHookUnused(kLateUpdateHook); }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The object stopped being active in the hierarchy (Behaviour ends its routines here).
    virtual void onDeactivated() {}
    // The world pose of our transform changed after it was last read, by a change of its own or
    // of an ancestor. Called only on components that asked with Transform::watchPose, once per
    // change after a read (further changes before the next read are not reported again).
    virtual void onPoseChanged() {}

    // A component whose update (or lateUpdate) has nothing to do until something it is told of
    // happens may put the hook asleep: the frame loop stops visiting it (a level holds dozens of
    // silent sound sources and idle guns). Whatever gives it work must wake it; from then on it
    // is visited exactly as if it had been all along (in the running pass when its turn is still
    // ahead, see UpdateList). Disabling and enabling leave a hook asleep; copies start awake.
    void setUpdateAsleep(bool asleep) { setHookAsleep(kUpdateHook, asleep); }
    void setLateUpdateAsleep(bool asleep) { setHookAsleep(kLateUpdateHook, asleep); }

    // Data components that never act in update or lateUpdate (transforms, colliders, meshes)
    // clear this in their constructor, so the frame loop does not visit them: a level holds
    // thousands of them. Others lose it after their first frame if they override neither hook.
    bool receivesFrameUpdates_ = true;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class SceneChanges;
    friend class UpdateList;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // Brings the hooks in line with the object's state: awake, then onEnable/onDisable.
    void refreshState();
    static constexpr unsigned char kUpdateHook = 1, kLateUpdateHook = 2;
    void frameHookUnused(unsigned char hook);
    void setHookAsleep(unsigned char hook, bool asleep);
    // Joins or leaves its scene's update and lateUpdate lists to match its state now.
    void refreshDispatch();
    void leaveDispatch();
    void runStart();
    void runDestroy();

    // The first cache line holds what the frame loop and a hook's first reads touch (the
    // table of hooks, the flags, owner, transform, engine and the last pass), so the fetch of
    // the next component ahead of its turn (UpdateList::next) brings all of it.
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    unsigned char unusedHooks_ = 0; // frame hooks found to be the empty defaults
    unsigned char asleepHooks_ = 0; // frame hooks put asleep until the component wakes them
    unsigned char listedHooks_ = 0; // the frame hooks whose lists of its scene hold it
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr; // the owner's, which never changes: read without the owner
    Engine* engine_ = nullptr;       // the owner's scene's, the same for every scene it may move to
    std::uint64_t lastPass_ = 0;     // the frame-hook pass that visited it last
    std::uint64_t order_ = 0;        // its place among its object's components (rising)
    Cloner cloner_ = nullptr;
    std::uint32_t typeId_ = 0;
};

} // namespace strike
