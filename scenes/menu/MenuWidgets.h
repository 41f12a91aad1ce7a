#pragma once
// Widget makers for the menu scene, on top of the HUD's (scenes/hud/HudWidgets.h: node, fill,
// paint, label, caption): framed pictures drawn sliced, menu buttons with a caption and an
// optional icon, icons, and the menu's colours. Positions are canvas units of the 1280x720
// reference, placed by an anchor point of the parent as the HUD does.

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/hud/HudWidgets.h"
#include "scenes/menu/MenuArt.h"

#include <string>

namespace strike::menu_scene {

using hud::Place;

inline constexpr glm::vec2 kLeft{0.f, 0.5f};
inline constexpr glm::vec2 kRight{1.f, 0.5f};

namespace colour {
inline constexpr glm::vec4 kText{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kDim{0.72f, 0.78f, 0.85f, 1.f};
inline constexpr glm::vec4 kAccent{1.f, 0.72f, 0.18f, 1.f};
inline constexpr glm::vec4 kPanel{0.12f, 0.15f, 0.19f, 0.96f};
inline constexpr glm::vec4 kButton{0.2f, 0.25f, 0.31f, 1.f};
inline constexpr glm::vec4 kDecline{0.78f, 0.24f, 0.2f, 1.f};
inline constexpr glm::vec4 kAccept{0.2f, 0.62f, 0.26f, 1.f};
inline constexpr glm::vec4 kBackdropDim{0.f, 0.f, 0.f, 0.7f};
} // namespace colour

// Shows `sprite` on `image`, sliced when it is one of the framed pictures (`border` > 0, in
// sprite pixels, drawn at half size); without a sprite the image stays a flat `fallback` colour.
Image& framed(GameObject& object, const SpritePtr& sprite, const glm::vec4& fallback, float border = 24.f,
              bool catchesTouches = true);

// An icon picture, tinted; nothing is drawn when the picture is missing.
Image& icon(Scene& scene, Transform& parent, std::string name, const SpritePtr& sprite, const Place& place,
            const glm::vec4& tint = colour::kText);

struct ButtonLook {
    SpritePtr background; // framed picture (null: flat `fallback`)
    glm::vec4 fallback = colour::kButton;
    glm::vec4 tint{1.f};  // multiplied onto the picture
    SpritePtr iconSprite; // drawn left of the caption, or centred without one
    int fontSize = 28;
};

// A button whose first child is its caption label (a popup's label lookup relies on that).
Button& menuButton(Scene& scene, Transform& parent, std::string name, std::string text, const Place& place,
                   const ButtonLook& look);

} // namespace strike::menu_scene
