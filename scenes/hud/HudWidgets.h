#pragma once
// Widget makers for the HUD builder: rectangles placed by an anchor point of the parent, labels,
// buttons with a caption, and the colours the HUD uses. Positions and sizes are canvas units of
// the 1280x720 reference; a widget anchored to a corner stays in that corner on any aspect ratio.
// Header-only: used by scenes/HudBuilder.cpp only.

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace strike::hud {

// Anchor points of the parent rectangle (0..1 fractions).
inline constexpr glm::vec2 kBottomLeft{0.f, 0.f};
inline constexpr glm::vec2 kBottomRight{1.f, 0.f};
inline constexpr glm::vec2 kTopLeft{0.f, 1.f};
inline constexpr glm::vec2 kTopRight{1.f, 1.f};
inline constexpr glm::vec2 kTop{0.5f, 1.f};
inline constexpr glm::vec2 kBottom{0.5f, 0.f};
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};

// Where a widget goes: its centre sits `offset` away from the parent's `anchor` point.
struct Place {
    glm::vec2 anchor = kCenter;
    glm::vec2 offset{0.f};
    glm::vec2 size{100.f};
};

namespace colour {
inline constexpr glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};
inline constexpr glm::vec4 kBackdrop{0.f, 0.f, 0.f, 0.7f};
inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.12f, 0.92f};
inline constexpr glm::vec4 kControl{0.1f, 0.1f, 0.1f, 0.55f};
inline constexpr glm::vec4 kFire{0.8f, 0.15f, 0.1f, 0.75f};
inline constexpr glm::vec4 kAccept{0.15f, 0.55f, 0.2f, 0.95f};
inline constexpr glm::vec4 kAccent{0.95f, 0.65f, 0.1f, 0.95f};
inline constexpr glm::vec4 kTrack{0.25f, 0.25f, 0.25f, 0.9f};
inline constexpr glm::vec4 kText{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kHeadshot{0.9f, 0.1f, 0.1f, 0.35f};
} // namespace colour

// A plain rectangle object under `parent` (no graphic).
inline GameObject& node(Scene& scene, Transform& parent, std::string name, const Place& place) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(place.anchor, place.anchor);
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(place.offset);
    rt.setSizeDelta(place.size);
    return o;
}

// A rectangle covering its parent.
inline GameObject& fill(Scene& scene, Transform& parent, std::string name) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.addComponent<RectTransform>().stretchToParent();
    return o;
}

inline Image& paint(GameObject& object, const glm::vec4& colour, bool catchesTouches = true) {
    Image& image = object.addComponent<Image>();
    image.setColor(colour);
    image.setRaycastTarget(catchesTouches);
    return image;
}

inline Text& label(Scene& scene, Transform& parent, std::string name, std::string text, int fontSize,
                   const Place& place, TextAlignment alignment = TextAlignment::MiddleCenter) {
    GameObject& o = node(scene, parent, std::move(name), place);
    Text& t = o.addComponent<Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
    t.setColor(colour::kText);
    return t;
}

// A label filling its parent (a button's caption).
inline Text& caption(Scene& scene, Transform& parent, std::string text, int fontSize) {
    GameObject& o = fill(scene, parent, "Label");
    Text& t = o.addComponent<Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setAlignment(TextAlignment::MiddleCenter);
    t.setColor(colour::kText);
    return t;
}

// A coloured button with a caption; its Image is the button's target graphic and touch area.
inline Button& button(Scene& scene, Transform& parent, std::string name, std::string text, const Place& place,
                      const glm::vec4& colour = colour::kControl, int fontSize = 24) {
    GameObject& o = node(scene, parent, std::move(name), place);
    paint(o, colour);
    Button& b = o.addComponent<Button>();
    if (!text.empty()) caption(scene, o.transform(), std::move(text), fontSize);
    return b;
}

} // namespace strike::hud
