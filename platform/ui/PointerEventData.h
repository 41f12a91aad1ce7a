#pragma once
// PointerEventData: one finger's (or the mouse's) state as the EventSystem hands it to event
// handlers. The EventSystem owns it for the life of the press; handlers may read it during the
// call and set `used` or clear `useDragThreshold` (in onPointerDown) but should not keep it.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

namespace strike {

struct PointerEventData {
    // The finger id (0 is the left mouse button on desktop).
    int pointerId = 0;
    // Screen pixels, bottom-left origin.
    glm::vec2 position{0.f};
    // Movement since the previous frame.
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    // 0 left (every touch), 1 right, 2 middle.
    int button = 0;
    // The object that took the press (pointer down, or the click handler when none did).
    Ref<GameObject> pointerPress;
    // The object that gets the drag events of this press.
    Ref<GameObject> pointerDrag;
    // The object under the pointer that has an enter handler.
    Ref<GameObject> pointerEnter;
    // The topmost raycast target under the pointer this frame.
    Ref<GameObject> pointerCurrentRaycast;
    // Taps in a row at this place (2 for a double tap).
    int clickCount = 1;
    bool dragging = false;
    // Cleared by a pointer-down handler that wants drags from the first pixel (sliders, sticks).
    bool useDragThreshold = true;
    // False once a drag took the press over; the release then clicks nothing.
    bool eligibleForClick = true;
    bool used = false;

    void use() { used = true; }
};

} // namespace strike
