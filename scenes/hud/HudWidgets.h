#pragma once
// Widget makers for the HUD builder: rectangles placed by an anchor point of the parent, labels,
// buttons with a caption, and the colours the HUD uses. Positions and sizes are canvas units of
// the 1280x720 reference; a widget anchored to a corner stays in that corner on any aspect ratio.

#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace strike {
class Button;
class GameObject;
class Image;
class Scene;
class Transform;
} // namespace strike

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
inline constexpr glm::vec4 kHeadshot{1.f, 0.3f, 0.2f, 1.f}; // head-shot word and marker
inline constexpr glm::vec4 kWarning{1.f, 0.35f, 0.3f, 1.f};  // low-health warning
} // namespace colour

// A plain rectangle object under `parent` (no graphic).
GameObject& node(Scene& scene, Transform& parent, std::string name, const Place& place);

// A rectangle covering its parent.
GameObject& fill(Scene& scene, Transform& parent, std::string name);

// A flat colour on `object`; it takes touches unless told not to.
Image& paint(GameObject& object, const glm::vec4& colour, bool catchesTouches = true);

Text& label(Scene& scene, Transform& parent, std::string name, std::string text, int fontSize,
            const Place& place, TextAlignment alignment = TextAlignment::MiddleCenter);

// A label filling its parent (a button's caption).
Text& caption(Scene& scene, Transform& parent, std::string text, int fontSize);

// A coloured button with a caption; its Image is the button's target graphic and touch area.
Button& button(Scene& scene, Transform& parent, std::string name, std::string text, const Place& place,
               const glm::vec4& colour = colour::kControl, int fontSize = 24);

} // namespace strike::hud
