#pragma once
// Graphic: the base of everything a UI renderer draws (Image, Text) and that can be hit by a
// touch. It holds the authored colour, a tint set by a Selectable (button states), and whether it
// catches touches. The renderer draws drawColor() over screenRect(), in UiDrawList order.

#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace strike {

class Canvas;
class RectTransform;
struct Rect;

class Graphic : public Component {
public:
    Graphic() = default;

    // RGBA, 0..1 each.
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    // Multiplied onto the colour; set by the Selectable that targets this graphic.
    const glm::vec4& tint() const { return tint_; }
    void setTint(const glm::vec4& t) { tint_ = t; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v);

    // Colour times tint, alpha times every CanvasGroup above: what the renderer should draw.
    glm::vec4 drawColor() const;
    float effectiveAlpha() const { return drawColor().a; }

    RectTransform& rectTransform() const;
    Rect screenRect() const;
    Canvas* canvas() const;

    // Whether a touch at `screenPoint` lands on this graphic: active and enabled, a raycast
    // target, not under a group that lets touches through, and inside the rectangle. An override
    // may only narrow this: the draw list does not ask a graphic that is not a raycast target.
    virtual bool raycast(glm::vec2 screenPoint) const;

protected:
    void awake() override;

    glm::vec4 color_{1.f};
    glm::vec4 tint_{1.f};
    bool raycastTarget_ = true;

private:
    // The groups' combined effect on this graphic, kept while nothing changed in the structure
    // or the groups of its hierarchy (a held finger asks for it every frame). A copy resolves its
    // own.
    struct GroupEffect {
        CanvasGroup::Effect effect;
        std::uint64_t at = 0; // the change clock when it was resolved; 0: never
        GroupEffect() = default;
        GroupEffect(const GroupEffect&) {}
        GroupEffect& operator=(const GroupEffect&) {
            at = 0;
            return *this;
        }
    };
    const CanvasGroup::Effect& groupEffect() const;
    mutable GroupEffect groupEffect_;
};

} // namespace strike
