#pragma once
// ScrollView: a viewport that shows part of a larger content rectangle and moves it under a
// dragging finger, with the mouse wheel, and with some glide after a flick. It sits on the
// viewport object, which should carry a RectMask (so the content is clipped to it) and a graphic
// that catches touches (so a drag between the items scrolls too). A drag that starts on a button
// in the content becomes a scroll and clicks nothing.
//
// The content is kept inside the viewport: along a scrolling axis it can move no further than
// its edges, and content smaller than the viewport rests at the top (or left). Offsets are in
// the viewport's local units (canvas units). Positions are re-checked every frame, so content
// that grows or shrinks (copies added) stays in bounds.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

namespace strike {

class RectTransform;

class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollView() = default;
    ScrollView(const ScrollView& other) = default;

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    // Glide after a flick: the speed left after one second (0 stops at once, 1 never slows).
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch. The wheel scrolls the vertical axis, or the horizontal one
    // when only that scrolls.
    float scrollSensitivity = 60.f;

    // 0 at the start (top or left), 1 at the end (bottom or right); 0 when nothing to scroll.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    // Canvas units per second of the glide.
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

protected:
    void awake() override;
    void lateUpdate() override;

private:
    // How far (local units) the content may travel, and where it is within that range.
    struct Range {
        glm::vec2 travel{0.f};   // content size minus viewport size, at least 0
        glm::vec2 position{0.f}; // 0..travel from the start
    };
    Range range() const;
    void moveBy(glm::vec2 localDelta);
    void clampContent();
    glm::vec2 axes() const { return {horizontal ? 1.f : 0.f, vertical ? 1.f : 0.f}; }
    void readWheel();

    glm::vec2 velocity_{0.f};
    glm::vec2 lastDragDelta_{0.f}; // local units, the last frame of the drag
    bool dragging_ = false;
};

} // namespace strike
