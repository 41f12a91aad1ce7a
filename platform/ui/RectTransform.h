#pragma once
// RectTransform: the layout rectangle of a UI object, relative to the rectangle of its parent
// (the nearest ancestor with a RectTransform; the Canvas at the top). The GameObject's Transform
// hierarchy is the UI hierarchy: sibling order is draw order, and the Transform's localScale
// (x, y) scales the rectangle about its pivot, so tweens can pulse buttons. Local position and
// rotation of the Transform are not used by the layout.
//
// Layout, in the parent's local units (canvas units):
//   anchor box   = parent rect spanned by anchorMin..anchorMax (0..1 of the parent's size)
//   size         = anchor box size + sizeDelta
//   pivot point  = anchor box point at `pivot` + anchoredPosition
// so anchoredPosition moves the pivot away from its anchor reference point, and with equal
// anchors sizeDelta is simply the size.

#include "platform/core/Component.h"
#include "platform/core/SceneChanges.h"
#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

namespace strike {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    // --- layout inputs (0..1 fractions of the parent rect for anchors and pivot) ---
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 v) { set(anchorMin_, v); }
    void setAnchorMax(glm::vec2 v) { set(anchorMax_, v); }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        set(anchorMin_, min);
        set(anchorMax_, max);
    }
    void setPivot(glm::vec2 v) { set(pivot_, v); }
    void setAnchoredPosition(glm::vec2 v) { set(anchoredPosition_, v); }
    void setSizeDelta(glm::vec2 v) { set(sizeDelta_, v); }
    // Fills the parent: anchors 0..1, no size delta, no offset.
    void stretchToParent();

    // --- resolved layout ---
    // The rectangle in this object's local units, relative to its pivot (scale not applied).
    Rect rect() const;
    // The rectangle in screen pixels (bottom-left origin), through every parent up to the Canvas.
    // Without a Canvas above it, the screen is taken as a parent rect of size 0 at the origin with
    // one pixel per unit.
    Rect screenRect() const;
    // Screen pixels per local unit along x and y (canvas scale times the Transform scales).
    glm::vec2 screenScale() const;
    // A screen point in this object's local units, relative to its pivot.
    glm::vec2 screenToLocal(glm::vec2 screenPoint) const;
    glm::vec2 localToScreen(glm::vec2 localPoint) const;
    bool containsScreenPoint(glm::vec2 screenPoint) const { return screenRect().contains(screenPoint); }

    // The object's RectTransform, added when it has none (widgets call this in awake).
    static RectTransform& ensure(GameObject& object);

    // The nearest RectTransform above this one (skipping plain objects), or nullptr.
    RectTransform* parentRect() const;
    // The topmost Canvas above or on this object, or nullptr.
    Canvas* rootCanvas() const;

protected:
    void onDestroy() override;

private:
    void set(glm::vec2& field, glm::vec2 v) {
        if (field == v) return;
        field = v;
        SceneChanges::layoutChanged(*this);
    }

    // Where the pivot lands on screen, how many pixels one local unit covers, and the local rect.
    struct Frame {
        glm::vec2 origin{0.f};
        glm::vec2 scale{1.f};
        Rect local;
    };
    // Cached until anything the layout depends on changes (a layout change stamped on this
    // transform or one above it, or a change everywhere; see SceneChanges).
    const Frame& resolve() const;
    Frame compute() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};
    mutable Frame resolved_;
    mutable std::uint64_t resolvedAt_ = 0; // the clock when resolved_ was computed
};

} // namespace strike
