/*
 * Keeps a record for each held finger (whether it is down, and where) and compares it with what
 * the caller asks on each call, so the source hears of a press, move or release only when
 * something changes. Button presses must first pass a raycast. Steering and dragging spend their
 * first call on the press alone, and movement follows on later calls.
 */
#include "app/autoplay/AutoplayDriver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace strike {

namespace {

bool isSelfOrDescendant(const GameObject* hit, const GameObject& target) {
    // Climbs from the hit object towards the root, since the raycast may return a child of the
    // button; a null hit gives false.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

} // namespace

bool AutoplayDriver::reachable(const GameObject& button, const EventSystem& events) {
    if (!button.activeInHierarchy()) return false;
    const RectTransform* rect = button.getComponent<RectTransform>();
    if (!rect) return false;
    return isSelfOrDescendant(events.raycast(rect->screenRect().center()), button);
}

bool AutoplayDriver::tap(const GameObject& button, const EventSystem& events) {
    // Passing this check also proves the RectTransform exists, so the tap below can use it without
    // a null test.
    if (!reachable(button, events)) return false;
    // ScriptedInputSource::tap spreads the press and the release over two frames.
    source_->tap(kTapFinger, button.getComponent<RectTransform>()->screenRect().center());
    return true;
}

void AutoplayDriver::holdFire(const GameObject* button, bool down, const EventSystem* events) {
    hold(fire_, kFireFinger, button, down, events);
}

void AutoplayDriver::holdCrouch(const GameObject* button, bool down, const EventSystem* events) {
    hold(crouch_, kCrouchFinger, button, down, events);
}

void AutoplayDriver::hold(Finger& finger, int id, const GameObject* button, bool down,
                          const EventSystem* events) {
    if (!down || !button || !events) {
        lift(finger, id);
        return;
    }
    // Reachability matters only for the press: a finger already down stays at its first position
    // until the caller lets go.
    if (finger.down) return;
    if (!reachable(*button, *events)) return;
    finger.position = button->getComponent<RectTransform>()->screenRect().center();
    source_->press(id, finger.position);
    finger.down = true;
}

void AutoplayDriver::steer(const RectTransform* joystick, glm::vec2 axes) {
    if (!joystick || glm::length(axes) < kStickRest) {
        lift(stick_, kStickFinger);
        return;
    }
    const Rect r = joystick->screenRect();
    if (!stick_.down) {
        // The press lands on the centre (a push of 0); the push follows next frame.
        stick_.position = r.center();
        source_->press(kStickFinger, stick_.position);
        stick_.down = true;
        return;
    }
    // The shorter side sets the reach: a 200 by 160 rect gives a radius of 80, so axes (0.5, 1)
    // put the finger 40 right of and 80 above the centre.
    const float radius = 0.5f * std::min(r.width(), r.height());
    const glm::vec2 target = r.center() + axes * radius;
    if (target == stick_.position) return;
    stick_.position = target;
    source_->moveTo(kStickFinger, target);
}

glm::vec2 AutoplayDriver::drag(const RectTransform* aimArea, glm::vec2 anchor, glm::vec2 pixels) {
    if (!aimArea) {
        lift(aim_, kAimFinger);
        return glm::vec2(0.f);
    }
    if (!aim_.down) {
        aim_.position = anchor;
        source_->press(kAimFinger, anchor);
        aim_.down = true;
        return glm::vec2(0.f);
    }
    if (pixels == glm::vec2(0.f)) return pixels;
    const Rect r = aimArea->screenRect();
    const glm::vec2 next = aim_.position + pixels;
    // In an area spanning x 0 to 800, a finger at 750 dragged by 20 would reach 770, past the
    // limit of 760, so it lifts and reports no movement.
    if (next.x < r.min.x + kAimMargin || next.y < r.min.y + kAimMargin || next.x > r.max().x - kAimMargin ||
        next.y > r.max().y - kAimMargin) {
        // Out of room: lift now, press again at the anchor on a later call.
        lift(aim_, kAimFinger);
        return glm::vec2(0.f);
    }
    aim_.position = next;
    source_->moveTo(kAimFinger, next);
    return pixels;
}

void AutoplayDriver::releaseAll() {
    lift(stick_, kStickFinger);
    lift(aim_, kAimFinger);
    lift(fire_, kFireFinger);
    lift(crouch_, kCrouchFinger);
}

void AutoplayDriver::lift(Finger& finger, int id) {
    if (!finger.down) return;
    source_->release(id);
    finger.down = false;
}

} // namespace strike
