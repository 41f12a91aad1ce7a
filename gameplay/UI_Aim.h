#pragma once
// UI_Aim: the drag-to-aim area of the HUD. Put it on a widget that is a raycast target (the HUD's
// transparent aim area). While a drag on it is in progress the kit look may aim, and every frame
// the drag's per-frame movement goes to the look's pointer input (pixels / 10). The look turns by
// that only with its on-UI option set; the HUD builder's scene sets it.
//
// The event data of a drag belongs to the event system, so this keeps a copy of the last event
// and, while that finger is still down on this area, reads the finger's movement of the current
// frame from the event system (a resting finger then aims by 0, not by its last movement).
// Other code may drive the same handlers with its own event data (the desktop mouse look does):
// a pointer the event system does not know keeps the delta of its last event.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

namespace strike {

class KitLook;

class UI_Aim : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    UI_Aim() = default;
    UI_Aim(const UI_Aim& other) : Component(other) {}

    // Pointer input per pixel of per-frame drag movement.
    static constexpr float kPointerPerPixel = 0.1f;

    Ref<KitLook> PlayerAim;        // the scene's kit look, found when created
    bool canMouseLook = false;     // a drag on the area is in progress
    glm::vec2 deltaOfPointer{0.f}; // the last pointer delta passed on
    PointerEventData myData;       // copy of the current or last drag's event data
    bool hasData() const { return hasData_; }

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

protected:
    void awake() override;
    void update() override;

private:
    void remember(const PointerEventData& data);
    glm::vec2 currentDelta() const;

    bool hasData_ = false;
};

} // namespace strike
