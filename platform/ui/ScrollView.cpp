/*
 * Scrolls a content rectangle inside this object's own rectangle by drag, wheel and glide. Each of
 * them moves the content through moveBy(), which ends in clampContent(), and that measures the
 * current place with range(). Drag events build up velocity_, and lateUpdate() spends it as a
 * glide once the drag has ended.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace strike {

namespace {

// Below this speed (canvas units per second) a glide stops.
constexpr float kStopSpeed = 1.f;

// Divides per axis, giving 0 for a zero divisor, so a zero scale or an axis without travel yields
// no infinity.
glm::vec2 safeDivide(glm::vec2 a, glm::vec2 b) {
    return {b.x != 0.f ? a.x / b.x : 0.f, b.y != 0.f ? a.y / b.y : 0.f};
}

} // namespace

void ScrollView::awake() { RectTransform::ensure(gameObject()); }

ScrollView::Range ScrollView::range() const {
    Range r;
    const RectTransform* c = content.get();
    if (!c) return r;
    const RectTransform& viewport = RectTransform::ensure(gameObject());
    const Rect view = viewport.screenRect();
    const Rect shown = c->screenRect();
    const glm::vec2 scale = viewport.screenScale();
    // Content smaller than the view has no travel, which pins it to the left and top.
    r.travel = glm::max(safeDivide(shown.size - view.size, scale), glm::vec2(0.f));
    // Measured from the left and top edges: at scale 2, with the content's top at pixel 500 and
    // the view's at 300, position.y is 100.
    r.position = safeDivide({view.min.x - shown.min.x, shown.max().y - view.max().y}, scale);
    return r;
}

void ScrollView::clampContent() {
    RectTransform* c = content.get();
    if (!c) return;
    const Range r = range();
    const glm::vec2 target = glm::clamp(r.position, glm::vec2(0.f), r.travel);
    // Content pulled 20 units below the top has position.y -20, so the correction is 20 and moves
    // it up by 20.
    const glm::vec2 correction = (target - r.position) * axes();
    if (correction == glm::vec2(0.f)) return;
    // Content further along the range sits further left and further up.
    c->setAnchoredPosition(c->anchoredPosition() + glm::vec2(-correction.x, correction.y));
    // Only the axis that hit its end loses speed; a diagonal glide carries on along the other.
    if (correction.x != 0.f) velocity_.x = 0.f;
    if (correction.y != 0.f) velocity_.y = 0.f;
}

void ScrollView::moveBy(glm::vec2 localDelta) {
    RectTransform* c = content.get();
    if (!c) return;
    c->setAnchoredPosition(c->anchoredPosition() + localDelta * axes());
    clampContent();
}

glm::vec2 ScrollView::normalizedPosition() const {
    const Range r = range();
    return glm::clamp(safeDivide(r.position, r.travel), glm::vec2(0.f), glm::vec2(1.f));
}

void ScrollView::setNormalizedPosition(glm::vec2 position) {
    const Range r = range();
    // In y, 0 is the top and 1 the bottom: with travel 350 and position 100, asking for 1 moves
    // the content up 250.
    const glm::vec2 change =
        (glm::clamp(position, glm::vec2(0.f), glm::vec2(1.f)) * r.travel - r.position) * axes();
    velocity_ = glm::vec2(0.f);
    moveBy({-change.x, change.y});
}

void ScrollView::onBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.f);
}

void ScrollView::onDrag(PointerEventData& data) {
    const glm::vec2 local = safeDivide(data.delta, RectTransform::ensure(gameObject()).screenScale());
    moveBy(local);
    const float dt = time().unscaledDeltaTime();
    // Blends towards this frame's speed to smooth out jitter: a 0.02 s frame counts for a fifth,
    // one of 0.1 s or longer replaces the old speed.
    if (dt > 0.f) velocity_ = glm::mix(velocity_, local * axes() / dt, std::min(1.f, dt * 10.f));
    lastDragDelta_ = local;
}

void ScrollView::onEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.f);
}

void ScrollView::readWheel() {
    Input* input = Input::find(engine());
    if (!input || input->mouseScroll() == 0.f) return;
    const RectTransform& viewport = RectTransform::ensure(gameObject());
    if (!viewport.containsScreenPoint(input->mousePosition())) return;
    if (!CanvasGroup::resolve(gameObject()).blocksRaycasts) return; // hidden behind a faded screen
    const float step = input->mouseScroll() * scrollSensitivity;
    // The wheel cancels any glide, which would otherwise add to the step.
    velocity_ = glm::vec2(0.f);
    // Wheel up shows what is above (or, in a row, what is to the left).
    if (vertical)
        moveBy({0.f, -step});
    else if (horizontal)
        moveBy({step, 0.f});
}

void ScrollView::lateUpdate() {
    readWheel();
    const float dt = time().unscaledDeltaTime();
    if (dragging_) {
        // A finger held still lets the flick speed die away.
        if (lastDragDelta_ == glm::vec2(0.f))
            velocity_ = glm::mix(velocity_, glm::vec2(0.f), std::min(1.f, dt * 10.f));
        // Cleared each frame, so it is still zero next time unless onDrag() ran in between.
        lastDragDelta_ = glm::vec2(0.f);
    } else if (inertia && velocity_ != glm::vec2(0.f) && dt > 0.f) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
        // half a second leaves half.
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
        if (glm::length(velocity_) < kStopSpeed) velocity_ = glm::vec2(0.f);
        moveBy(velocity_ * dt);
    }
    // Runs even when nothing scrolled, as the content or view may have changed size or place.
    clampContent();
}

} // namespace strike
