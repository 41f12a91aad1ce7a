/*
 * Turns one finger's position, or the keyboard and gamepad while no finger holds the stick, into a
 * vector of length at most 1. Pointer events claim a finger and pass through follow(), which
 * stores the axes and moves the handle. lateUpdate() moves the handle only while the stick is
 * free, so the two sources do not fight over it.
 */
#include "platform/touch/TouchJoystick.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace strike {

namespace {
glm::vec2 clampLength(glm::vec2 v, float max) {
    float len = glm::length(v);
    return len > max && len > 0.f ? v * (max / len) : v;
}
} // namespace

// Copies the settings but not the hold: the copy starts with no finger and zero axes.
TouchJoystick::TouchJoystick(const TouchJoystick& other)
    : Component(other), handle_(other.handle_), radius_(other.radius_),
      keyboardAndGamepad_(other.keyboardAndGamepad_) {}

float TouchJoystick::radius() const {
    if (radius_ > 0.f) return radius_;
    Rect r = RectTransform::ensure(gameObject()).rect();
    return std::max(0.f, 0.5f * std::min(r.size.x, r.size.y));
}

glm::vec2 TouchJoystick::axes() const { return held() ? fingerAxes_ : deviceAxes(); }

glm::vec2 TouchJoystick::deviceAxes() const {
    if (!keyboardAndGamepad_ || !isActiveAndEnabled()) return glm::vec2(0.f);
    Input* input = Input::find(engine());
    if (!input) return glm::vec2(0.f);
    glm::vec2 v(input->getAxis("Horizontal"), input->getAxis("Vertical"));
    v += input->leftStick();
    // Keys and stick add up, so each axis is cut to 1 first; then a diagonal (1, 1) is shortened
    // to about (0.71, 0.71).
    return clampLength(glm::clamp(v, glm::vec2(-1.f), glm::vec2(1.f)), 1.f);
}

void TouchJoystick::onPointerDown(PointerEventData& data) {
    if (held()) return; // the first finger keeps the stick
    fingerId_ = data.pointerId;
    data.useDragThreshold = false;
    follow(data.position);
}

void TouchJoystick::onDrag(PointerEventData& data) {
    if (data.pointerId == fingerId_) follow(data.position);
}

void TouchJoystick::onPointerUp(PointerEventData& data) {
    if (data.pointerId == fingerId_) letGo();
}

void TouchJoystick::follow(glm::vec2 screenPoint) {
    RectTransform& rt = RectTransform::ensure(gameObject());
    float r = radius();
    // Measured from the rect's centre, wherever the pivot is. With radius 50, a finger 25 to the
    // right gives 0.5 and one 80 to the right gives 1.
    glm::vec2 offset = clampLength(rt.screenToLocal(screenPoint) - rt.rect().center(), r);
    fingerAxes_ = r > 0.f ? offset / r : glm::vec2(0.f);
    placeHandle(offset);
}

void TouchJoystick::letGo() {
    fingerId_ = -1;
    fingerAxes_ = glm::vec2(0.f);
    placeHandle(glm::vec2(0.f));
}

void TouchJoystick::placeHandle(glm::vec2 offset) {
    if (RectTransform* h = handle_.get()) h->setAnchoredPosition(offset);
}

void TouchJoystick::awake() { RectTransform::ensure(gameObject()); }

// Drops the finger, so the stick does not come back still held.
void TouchJoystick::onDisable() { letGo(); }

void TouchJoystick::lateUpdate() {
    if (!held()) placeHandle(deviceAxes() * radius());
}

} // namespace strike
