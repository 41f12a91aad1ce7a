/*
 * Translates between the HUD's live rectangles and the named places of a layout. Reading and
 * writing both walk the layout's table of controls and look the objects up by name under the
 * layer, passing over those not found. Applying a stored layout first checks it against the places
 * now in use, and moves things only if it is accepted.
 */
#include "scenes/hud/HudPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace strike::hud {

namespace {

RectTransform* rectOf(GameObject& layer, std::string_view object) {
    Transform* t = layer.transform().find(std::string(object));
    return t ? t->gameObject().getComponent<RectTransform>() : nullptr;
}

} // namespace

std::map<std::string, HudControlPlace> controlPlaces(GameObject& hudLayer) {
    std::map<std::string, HudControlPlace> places;
    for (const HudLayout::Control& c : HudLayout::controls()) {
        RectTransform* rect = rectOf(hudLayer, c.objects.front());
        if (!rect) continue;
        // A place has a single anchor, so it describes the rectangle fully only when both anchors
        // coincide and the pivot is central, as the node helper makes them.
        places[std::string(c.name)] = {rect->anchorMin(), rect->anchoredPosition(), rect->sizeDelta()};
    }
    return places;
}

std::map<std::string, HudControlPlace> fixedPlaces(GameObject& hudLayer) {
    std::map<std::string, HudControlPlace> places;
    for (const HudLayout::Fixed& f : HudLayout::fixedWidgets())
        if (RectTransform* rect = rectOf(hudLayer, f.object))
            places[std::string(f.words)] = {rect->anchorMin(), rect->anchoredPosition(), rect->sizeDelta()};
    return places;
}

void placeControls(GameObject& hudLayer, const HudLayout& layout) {
    for (const HudLayout::Control& c : HudLayout::controls()) {
        const auto it = layout.places.find(std::string(c.name));
        // A control the layout does not mention stays where it is.
        if (it == layout.places.end()) continue;
        for (std::string_view object : c.objects)
            if (RectTransform* rect = rectOf(hudLayer, object)) {
                rect->setAnchors(it->second.anchor, it->second.anchor);
                // The offset is measured to the control's centre, so the pivot must be central
                // too.
                rect->setPivot({0.5f, 0.5f});
                rect->setAnchoredPosition(it->second.offset);
                rect->setSizeDelta(it->second.size);
            }
    }
}

glm::vec2 canvasOf(GameObject& hudLayer) {
    const RectTransform* rect = hudLayer.getComponent<RectTransform>();
    const glm::vec2 size = rect ? rect->rect().size : glm::vec2(0.f);
    return size.x > 0.f && size.y > 0.f ? size : HudLayout::kReference;
}

bool applyLayout(GameObject& hudLayer, const HudLayout& layout) {
    if (layout.empty()) return false;
    // Measured on the screen the mission runs on: the layout's controls keep their distances from
    // the edges they are anchored to, which on another shape than the one it was made on can
    // bring two of them together or one past an edge.
    const glm::vec2 canvas = canvasOf(hudLayer);
    // Checked before the first move, so a refused layout leaves no control half placed. An empty
    // layout has already returned without a log line.
    if (std::optional<std::string> why =
            layout.refusal(controlPlaces(hudLayer), fixedPlaces(hudLayer), canvas)) {
        Log::warning("HudLayout: stored '", HudLayout::kKey, "' cannot be used (", *why,
                     ") on this screen's shape (", int(std::lround(canvas.x)), "x",
                     int(std::lround(canvas.y)), " units); using the default layout");
        return false;
    }
    placeControls(hudLayer, layout);
    return true;
}

} // namespace strike::hud
