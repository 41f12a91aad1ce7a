/*
 * Builds a TweenRecord for each kind of tween and hands it to the runner of the target's scene.
 * Property tweens carry a read and a write function that cast the component back to its type, so
 * the runner can step them all as glm::vec3 without knowing what they drive. A value tween carries
 * a fixed start and a callback instead.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace strike {

namespace {

// NaN, infinite and negative durations become 0 with a warning that names the call and the object;
// 0 itself passes silently.
float checkedDuration(float duration, const char* caller, const GameObject& object) {
    if (std::isfinite(duration) && duration >= 0.f) return duration;
    Log::warning("Tween::", caller, ": duration ", duration, " for '", object.name(),
                 "' is not a number of seconds >= 0; using 0");
    return 0.f;
}

// The handle keeps only a weak pointer, so the runner's list is what keeps the record alive after
// this returns.
TweenHandle startOn(Component& target, TweenRecord record) {
    record.target = &target;
    return TweenHandle(TweenRunner::of(target.scene()).start(std::move(record)));
}

} // namespace

TweenHandle Tween::scale(Transform& transform, const glm::vec3& to, float duration, Ease ease) {
    TweenRecord r;
    r.property = TweenProperty::Scale;
    r.to = to;
    r.duration = checkedDuration(duration, "scale", transform.gameObject());
    r.ease = ease;
    // The cast holds because startOn() below sets this same transform as the target. The lambdas
    // capture nothing, as they must to become plain function pointers.
    r.read = [](Component& c) { return static_cast<Transform&>(c).localScale(); };
    r.write = [](Component& c, const glm::vec3& v) { static_cast<Transform&>(c).setLocalScale(v); };
    return startOn(transform, std::move(r));
}

TweenHandle Tween::localPosition(Transform& transform, const glm::vec3& to, float duration, Ease ease) {
    TweenRecord r;
    r.property = TweenProperty::LocalPosition;
    r.to = to;
    r.duration = checkedDuration(duration, "localPosition", transform.gameObject());
    r.ease = ease;
    r.read = [](Component& c) { return static_cast<Transform&>(c).localPosition(); };
    r.write = [](Component& c, const glm::vec3& v) { static_cast<Transform&>(c).setLocalPosition(v); };
    return startOn(transform, std::move(r));
}

TweenHandle Tween::anchoredPosition(RectTransform& rect, const glm::vec2& to, float duration, Ease ease) {
    TweenRecord r;
    r.property = TweenProperty::AnchoredPosition;
    // The third component is padding: it runs from 0 to 0 and is dropped when written.
    r.to = glm::vec3(to, 0.f);
    r.duration = checkedDuration(duration, "anchoredPosition", rect.gameObject());
    r.ease = ease;
    r.read = [](Component& c) { return glm::vec3(static_cast<RectTransform&>(c).anchoredPosition(), 0.f); };
    r.write = [](Component& c, const glm::vec3& v) {
        static_cast<RectTransform&>(c).setAnchoredPosition(glm::vec2(v));
    };
    return startOn(rect, std::move(r));
}

TweenHandle Tween::value(Component& owner, float from, float to, float duration, Ease ease,
                         std::function<void(float)> onValue) {
    TweenRecord r;
    r.property = TweenProperty::Value;
    // The start is set here and read stays null, so the runner does not replace it when the tween
    // begins.
    r.from = glm::vec3(from, 0.f, 0.f);
    r.to = glm::vec3(to, 0.f, 0.f);
    r.duration = checkedDuration(duration, "value", owner.gameObject());
    r.ease = ease;
    r.onValue = std::move(onValue);
    return startOn(owner, std::move(r));
}

void Tween::cancelAll(GameObject& object) {
    // Looks the runner up without TweenRunner::of(), which would add one to a scene that has none.
    TweenRunner* runner = object.scene().findService<TweenRunner>();
    if (!runner) return;
    for (const auto& c : object.components())
        runner->cancelAll(*c);
}

} // namespace strike
