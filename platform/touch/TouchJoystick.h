#pragma once
// TouchJoystick: an on-screen stick. Put it on the background widget (a raycast target) with the
// handle as a child anchored at the centre. The finger that pressed inside the stick owns it
// until it lifts (other fingers are ignored meanwhile); the handle follows that finger, clamped
// to the radius, and the axes are the handle offset divided by the radius (length at most 1).
// While no finger holds it, keyboard WASD/arrows (Input "Horizontal"/"Vertical") and a gamepad's
// left stick drive the same axes, so desktop play goes through the same code.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace strike {

class TouchJoystick : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    TouchJoystick() = default;
    TouchJoystick(const TouchJoystick& other);

    // -1..1 each; the pair has length at most 1.
    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    glm::vec2 axes() const;

    // Whether a finger holds the stick, and which (-1 when none).
    bool held() const { return fingerId_ >= 0; }
    int fingerId() const { return fingerId_; }

    RectTransform* handle() const { return handle_.get(); }
    void setHandle(RectTransform* handle) { handle_ = handle; }
    // In the stick's local (canvas) units; 0 or less means half the smaller side of its rect.
    float radius() const;
    void setRadius(float r) { radius_ = r; }
    // Whether keyboard / gamepad drive the stick when no finger holds it (default on).
    bool keyboardAndGamepad() const { return keyboardAndGamepad_; }
    void setKeyboardAndGamepad(bool v) { keyboardAndGamepad_ = v; }

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;

protected:
    void awake() override;
    void onDisable() override;
    // Shows keyboard and gamepad input on the handle.
    void lateUpdate() override;

private:
    void follow(glm::vec2 screenPoint);
    void letGo();
    glm::vec2 deviceAxes() const;
    void placeHandle(glm::vec2 offset);

    Ref<RectTransform> handle_;
    float radius_ = 0.f;
    bool keyboardAndGamepad_ = true;
    int fingerId_ = -1;
    glm::vec2 fingerAxes_{0.f};
};

} // namespace strike
