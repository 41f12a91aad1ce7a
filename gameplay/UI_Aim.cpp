#include "gameplay/UI_Aim.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitLook.h"
#include "platform/ui/EventSystem.h"

namespace strike {

void UI_Aim::awake() {
    if (!PlayerAim) PlayerAim = scene().findObjectOfType<KitLook>();
}

void UI_Aim::onBeginDrag(PointerEventData& data) {
    remember(data);
    canMouseLook = true;
}

void UI_Aim::onDrag(PointerEventData& data) { remember(data); }

void UI_Aim::onEndDrag(PointerEventData& data) {
    canMouseLook = false;
    remember(data);
}

void UI_Aim::remember(const PointerEventData& data) {
    myData = data;
    hasData_ = true;
}

glm::vec2 UI_Aim::currentDelta() const {
    // While the finger is still down dragging this area, its movement of this frame.
    if (canMouseLook)
        if (const EventSystem* events = EventSystem::find(engine()))
            if (const PointerEventData* live = events->pointer(myData.pointerId);
                live && live->pointerDrag.get() == &gameObject())
                return live->delta;
    return myData.delta;
}

void UI_Aim::update() {
    // The look may be built after this area (a rig made after the HUD): keep looking for it.
    if (!PlayerAim) PlayerAim = scene().findObjectOfType<KitLook>();
    KitLook* look = PlayerAim.get();
    if (!look) return;
    look->aimAllowed = canMouseLook;
    if (!hasData_) return;
    const glm::vec2 d = currentDelta();
    deltaOfPointer = d;
    look->pointerX = d.x * kPointerPerPixel;
    look->pointerY = d.y * kPointerPerPixel;
}

} // namespace strike
