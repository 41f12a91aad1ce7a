/*
 * Flips HUD rectangles left to right by rewriting their anchors, pivot and offset.
 */
#include "scenes/hud/HudMirror.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <string_view>

namespace strike::hud {

// The old right anchor becomes the new left one, keeping min below max: anchors 0.1 to 0.3 become
// 0.7 to 0.9, and an offset of 20 becomes -20. Mirroring twice restores the rectangle.
void mirrorLeftRight(RectTransform& rect) {
    const glm::vec2 min = rect.anchorMin(), max = rect.anchorMax();
    rect.setAnchors({1.f - max.x, min.y}, {1.f - min.x, max.y});
    const glm::vec2 pivot = rect.pivot();
    rect.setPivot({1.f - pivot.x, pivot.y});
    const glm::vec2 at = rect.anchoredPosition();
    rect.setAnchoredPosition({-at.x, at.y});
}

// Flips direct children only; what lies inside a widget keeps its own arrangement.
void mirrorHudLayer(GameObject& layer) {
    constexpr std::string_view kPlacedFromTheWorld[] = {"DamageEdges", "ObjectiveMarker"};
    Transform& t = layer.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i)->gameObject();
        bool skip = false;
        for (std::string_view name : kPlacedFromTheWorld)
            skip = skip || child.name() == name;
        if (skip) continue;
        if (RectTransform* rect = child.getComponent<RectTransform>()) mirrorLeftRight(*rect);
    }
}

} // namespace strike::hud
