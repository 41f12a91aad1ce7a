#pragma once
// Widget makers for the HUD builder: rectangles placed by an anchor point of the parent, labels,
// buttons with a caption, and the colours the HUD uses. Positions and sizes are canvas units of
// the 1280x720 reference; a widget anchored to a corner stays in that corner on any aspect ratio.

#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace strike {
class Button;
class GameObject;
class Image;
class Scene;
class Sprite;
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
// Panels and controls are opaque enough that their text keeps a contrast of at least 4.5:1
// whatever the level shows behind them (computed over both white and black).
inline constexpr glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};
inline constexpr glm::vec4 kBackdrop{0.f, 0.f, 0.f, 0.7f};
inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.12f, 0.92f};
inline constexpr glm::vec4 kControl{0.06f, 0.07f, 0.08f, 0.8f};
inline constexpr glm::vec4 kStrip{0.04f, 0.04f, 0.05f, 0.9f}; // behind coloured words over the level
inline constexpr glm::vec4 kFire{0.7f, 0.1f, 0.08f, 0.9f};
inline constexpr glm::vec4 kAccept{0.1f, 0.45f, 0.15f, 0.95f};
inline constexpr glm::vec4 kAccent{0.95f, 0.65f, 0.1f, 0.95f};
inline constexpr glm::vec4 kTrack{0.25f, 0.25f, 0.25f, 0.9f};
inline constexpr glm::vec4 kText{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kDarkText{0.06f, 0.06f, 0.06f, 1.f}; // on light buttons (accent)
inline constexpr glm::vec4 kHeadshot{1.f, 0.3f, 0.2f, 1.f};     // head-shot word and marker
inline constexpr glm::vec4 kWarning{1.f, 0.4f, 0.35f, 1.f};     // low-health warning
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

// A coloured button with a caption (white, or dark on a light colour); its Image is the button's
// target graphic and touch area.
Button& button(Scene& scene, Transform& parent, std::string name, std::string text, const Place& place,
               const glm::vec4& colour = colour::kControl, int fontSize = 24);

// A button showing `icon` (tinted like its caption) above a short caption; without an icon it is
// a plain button with the caption in the middle.
Button& iconButton(Scene& scene, Transform& parent, std::string name, std::string text,
                   std::shared_ptr<const Sprite> icon, const Place& place,
                   const glm::vec4& colour = colour::kControl, int fontSize = 16);

// The colour text takes on `background`: white, or dark on a light background.
glm::vec4 textColourOn(const glm::vec4& background);

// WCAG relative luminance of a colour (alpha ignored), and the contrast ratio of two opaque
// colours (1 to 21).
float luminance(const glm::vec3& rgb);
float contrast(const glm::vec3& a, const glm::vec3& b);
// `top` (with its alpha) laid over the opaque `below`.
glm::vec3 over(const glm::vec4& top, const glm::vec3& below);

} // namespace strike::hud
