/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Code and
 * pointer input meet in set(), which clamps, compares, stores, redraws and then notifies; awake
 * alone writes the value directly and raises no event. Pointer positions are turned into a 0..1
 * fraction of the track and go through the same path.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace strike {

float Slider::clampValue(float v) const {
    // The limits are sorted because std::clamp needs low before high, so a range whose minimum
    // exceeds its maximum still works.
    float lo = std::min(minValue_, maxValue_);
    float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::error("Slider::setValue: '", gameObject().name(), "' got a non-finite value; kept ", value_);
        return;
    }
    float c = clampValue(v);
    // Compared after clamping: at 1 in a 0..1 range, setting 5 gives 1 again and raises nothing.
    if (c == value_) return;
    value_ = c;
    updateVisuals();
    if (notify) onValueChanged_.invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.f;
    // Also holds for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) {
    // Passed on unclamped so that set() logs and refuses it; clamping first would turn infinity
    // into a valid end position.
    if (!std::isfinite(t)) return set(t, true);
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.f, 1.f));
}

void Slider::setMinValue(float v) {
    if (!std::isfinite(v)) return;
    minValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v)) return;
    maxValue_ = v;
    set(value_, true);
    // Needed even when the value stays: 5 in 0..10 sits at 0.5, but in 0..20 at 0.25, and set()
    // returns early without redrawing.
    updateVisuals();
}

void Slider::setWholeNumbers(bool v) {
    wholeNumbers_ = v;
    set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

void Slider::awake() {
    Selectable::awake();
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::updateVisuals() {
    const int a = axis();
    // Reversed directions mirror the position: a value at 0.25 gives t = 0.75, so the fill spans
    // 0.75..1 and the handle sits at 0.75.
    const float t = reversed() ? 1.f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        lo[a] = reversed() ? t : 0.f;
        hi[a] = reversed() ? 1.f : t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(glm::vec2 screenPoint) {
    const RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get())
        area = h->parentRect();
    else if (RectTransform* f = fillRect_.get())
        area = f->parentRect();
    if (!area) area = &RectTransform::ensure(gameObject());
    Rect r = area->rect();
    const int a = axis();
    // A track with no length has no position to read, and the division below needs a positive
    // size.
    if (r.size[a] <= 0.f) return;
    float t = std::clamp((area->screenToLocal(screenPoint)[a] - r.min[a]) / r.size[a], 0.f, 1.f);
    const float before = value_;
    setNormalizedValue(reversed() ? 1.f - t : t);
    // Compared with the stored value, so a drag that clamps or rounds back to the same number
    // raises nothing.
    if (value_ != before) onValueMoved_.invoke(value_);
}

void Slider::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (data.button != 0 || !isInteractable()) return;
    data.useDragThreshold = false; // the value follows the finger from the first pixel
    setFromPointer(data.position);
}

void Slider::onDrag(PointerEventData& data) {
    // Only the pointer that started the press drags, and it keeps control after leaving the
    // slider's area.
    if (data.button != 0 || !isInteractable() || !pressedBy(data.pointerId)) return;
    setFromPointer(data.position);
}

} // namespace strike
