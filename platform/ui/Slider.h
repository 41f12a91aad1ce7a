#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rectangle and a handle whose
// anchors follow the value. Pressing the track or dragging sets the value from the pointer
// position along the handle's area (the handle's parent; the fill's parent or the slider itself
// without a handle). Every real change of the value raises onValueChanged once, from code too;
// setValueWithoutNotify changes it silently. onValueMoved is raised only when a finger or the
// mouse changed the value, for settings that store a player's choice but must not be rewritten
// when a screen puts the slider where the profile says.

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace strike {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other) = default;

    float value() const { return value_; }
    // Clamped to the range and rounded for whole numbers; raises onValueChanged when the stored
    // value changes. Non-finite values are refused with a log line.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // 0..1 position of the value in the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Range changes re-clamp the value (and notify if that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }
    // After onValueChanged, when a press or drag moved the value.
    UiEvent<float>& onValueMoved() { return onValueMoved_; }

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

protected:
    void awake() override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(glm::vec2 screenPoint);
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    UiEvent<float> onValueChanged_;
    UiEvent<float> onValueMoved_;
};

} // namespace strike
