#pragma once
// Selectable: the shared part of Button and Slider — the interactable switch (combined with the
// CanvasGroups above) and the colour tint of the target graphic for the normal, pressed and
// disabled states. Pressed means a pointer went down on it and is still over it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

#include <cstdint>
#include <glm/vec4.hpp>

namespace strike {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Pressed, Disabled };
    // Tints multiplied onto the target graphic's colour.
    struct Colors {
        glm::vec4 normal{1.f, 1.f, 1.f, 1.f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return interactable_; }
    void setInteractable(bool v);
    // Interactable, active and enabled, and allowed by every CanvasGroup above.
    bool isInteractable() const;

    // The graphic that shows the state; defaults to a Graphic on the same object.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g);
    const Colors& colors() const { return colors_; }
    void setColors(const Colors& c);

    State state() const;

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerEnter(PointerEventData& data) override;
    void onPointerExit(PointerEventData& data) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Keeps the tint right when a CanvasGroup above, or the hierarchy, changes.
    void lateUpdate() override;
    void refreshTint();
    bool pressedBy(int pointerId) const { return pressedPointer_ == pointerId; }

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Colors colors_;
    int pressedPointer_ = -1;
    bool pointerInside_ = false;
    // When the tint was last worked out; no newer change above leaves it as it is.
    std::uint64_t tintedAt_ = 0; // the clock at the last tint (see SceneChanges)
};

} // namespace strike
