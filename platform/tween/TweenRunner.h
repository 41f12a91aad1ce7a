#pragma once
// TweenRunner: the scene service that steps every tween of its scene in FramePhase::Tweens, on
// the scaled clock (time scale 0 halts tweens) unless a tween asks for unscaled time. Tween::*
// creates the runner on first use. A tween whose object is destroyed stops silently; at its end
// a tween sets the property exactly to the target, then calls its onComplete.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Service.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace strike {

class Scene;

// What a tween drives. Tweens of the same property on the same object replace each other;
// value tweens never do.
enum class TweenProperty { Scale, LocalPosition, AnchoredPosition, Value };

// One running tween. Vectors of fewer than three components use the first ones.
struct TweenRecord {
    Ref<Component> target; // the animated component, or the owner of a value tween
    TweenProperty property = TweenProperty::Value;
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};
    float duration = 0.f; // seconds
    float delay = 0.f;    // seconds before it begins; `from` is read when it begins
    double elapsed = 0.0; // seconds since the start, delay included
    Ease ease = Ease::Linear;
    bool unscaledTime = false;
    bool begun = false;
    bool finished = false; // completed, cancelled, replaced or its target died
    // Property access for Scale / LocalPosition / AnchoredPosition.
    glm::vec3 (*read)(Component&) = nullptr;
    void (*write)(Component&, const glm::vec3&) = nullptr;
    std::function<void(float)> onValue; // Value tweens
    std::function<void()> onComplete;
};

class TweenRunner final : public Service {
public:
    // The runner of `scene`, added on first use.
    static TweenRunner& of(Scene& scene);

    // Starts a tween (replacing a running one of the same property on the same target).
    std::shared_ptr<TweenRecord> start(TweenRecord record);
    // Cancels every tween whose target is `target` (no onComplete).
    void cancelAll(const Component& target);
    std::size_t runningCount() const;

    void onPhase(FramePhase phase, Engine& engine) override;
    // Advances every tween by the given frame times (the phase passes the clock's).
    void step(float deltaTime, float unscaledDeltaTime);

private:
    static void apply(TweenRecord& tween, Component& target, float progress);

    std::vector<std::shared_ptr<TweenRecord>> tweens_;
};

} // namespace strike
