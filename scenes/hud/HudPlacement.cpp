#include "scenes/hud/HudPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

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
        if (it == layout.places.end()) continue;
        for (std::string_view object : c.objects)
            if (RectTransform* rect = rectOf(hudLayer, object)) {
                rect->setAnchors(it->second.anchor, it->second.anchor);
                rect->setPivot({0.5f, 0.5f});
                rect->setAnchoredPosition(it->second.offset);
                rect->setSizeDelta(it->second.size);
            }
    }
}

bool applyLayout(GameObject& hudLayer, const HudLayout& layout) {
    if (layout.empty()) return false;
    if (std::optional<std::string> why = layout.refusal(controlPlaces(hudLayer), fixedPlaces(hudLayer))) {
        Log::warning("HudLayout: stored '", HudLayout::kKey, "' cannot be used (", *why,
                     "); using the default layout");
        return false;
    }
    placeControls(hudLayer, layout);
    return true;
}

} // namespace strike::hud
