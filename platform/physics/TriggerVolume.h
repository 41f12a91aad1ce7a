#pragma once
// TriggerVolume: scene events for things entering a zone. Put it on an object with a trigger
// collider. In FramePhase::Physics, after the poses are synced, it compares the non-trigger
// colliders of `layerMask` that overlap its collider with last frame's: onEnter for new ones,
// onStay for ones still inside, onExit for ones gone. When a collider inside is disabled or
// destroyed, onExit runs at that moment, while the collider still exists (but not while the
// scene itself is torn down). Only colliders of the same scene are seen. A mesh volume only
// notices what touches its triangles, not what lies wholly inside it.
// Disabling the volume forgets what was inside without calling back; enabling it again reports
// whatever is inside as entering.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Layers.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace strike {

class Collider;
class PhysicsWorld;

class TriggerVolume final : public Component {
public:
    using Callback = std::function<void(Collider& other)>;

    explicit TriggerVolume(std::uint32_t layerMask = Layers::kAllLayers) : layerMask(layerMask) {}
    // Copies the mask and the callbacks; what is inside belongs to the original.
    TriggerVolume(const TriggerVolume& other)
        : Component(other), layerMask(other.layerMask), onEnter(other.onEnter), onStay(other.onStay),
          onExit(other.onExit) {}

    // Layers whose colliders are reported (read every frame).
    std::uint32_t layerMask;
    Callback onEnter;
    Callback onStay;
    Callback onExit;

    // Colliders inside as of the last physics phase (entries may read null once destroyed).
    std::span<const Ref<Collider>> inside() const { return inside_; }
    bool contains(const Collider& collider) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    enum class Event { Enter, Stay, Exit };
    struct Pending {
        Event event;
        Ref<Collider> collider;
    };

    // --- PhysicsWorld use ---
    void step(PhysicsWorld& world);
    void forget(Collider& collider);

    Collider* ownCollider();
    void collectEvents();
    void fire(const Pending& pending);

    PhysicsWorld* world_ = nullptr;
    Ref<Collider> own_;
    bool missingLogged_ = false;
    bool notTriggerLogged_ = false;
    std::vector<Ref<Collider>> inside_;
    std::vector<Collider*> found_;
    std::vector<Pending> pending_;
};

} // namespace strike
