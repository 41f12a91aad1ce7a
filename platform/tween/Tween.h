#pragma once
// Tween: one call starts a tween in the object's scene. Starting a tween of the same property on
// the same object replaces the running one; at the end the property is exactly `to`. The start
// value is read when the tween begins (after its delay). Durations are seconds of scaled time;
// a duration <= 0 jumps to the target on the next tween phase.
//
//   Tween::scale(button.transform(), glm::vec3(1.2f), 0.15f, Ease::OutBack).onComplete([&] { ... });

#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace strike {

class Component;
class GameObject;
class RectTransform;
class Transform;

class Tween {
public:
    static TweenHandle scale(Transform& transform, const glm::vec3& to, float duration,
                             Ease ease = Ease::Linear);
    static TweenHandle localPosition(Transform& transform, const glm::vec3& to, float duration,
                                     Ease ease = Ease::Linear);
    static TweenHandle anchoredPosition(RectTransform& rect, const glm::vec2& to, float duration,
                                        Ease ease = Ease::Linear);
    // Calls `onValue` each frame with the eased value from `from` to `to`, ending on `to` exactly.
    // Runs while `owner` lives.
    static TweenHandle value(Component& owner, float from, float to, float duration, Ease ease,
                             std::function<void(float)> onValue);

    // Cancels every tween on the object's components (no onComplete).
    static void cancelAll(GameObject& object);
};

} // namespace strike
