/*
 * Builds menu pictures and buttons from the HUD's node, paint and caption helpers. menuButton
 * makes a node, has framed paint its background, adds the Button and caption, then calls icon if
 * the look has an icon sprite. In framed and icon a missing sprite changes only how the Image
 * looks, so the returned reference is usable either way.
 */
#include "scenes/menu/MenuWidgets.h"

namespace strike::menu_scene {

Image& framed(GameObject& object, const SpritePtr& sprite, const glm::vec4& fallback, float border,
              bool catchesTouches) {
    Image& image = hud::paint(object, sprite ? glm::vec4(1.f) : fallback, catchesTouches);
    if (!sprite) return image;
    image.setSprite(sprite);
    if (border > 0.f) {
        image.setType(Image::Type::Sliced);
        image.setBorder({border, border, border, border});
        image.setBorderScale(0.5f);
    }
    return image;
}

Image& icon(Scene& scene, Transform& parent, std::string name, const SpritePtr& sprite, const Place& place,
            const glm::vec4& tint) {
    GameObject& o = hud::node(scene, parent, std::move(name), place);
    // Alpha 0 hides the Image when there is no sprite; with the tint it would show as a flat
    // rectangle.
    Image& image = hud::paint(o, sprite ? tint : glm::vec4(0.f), false);
    image.setSprite(sprite);
    image.setPreserveAspect(true);
    return image;
}

Button& menuButton(Scene& scene, Transform& parent, std::string name, std::string text, const Place& place,
                   const ButtonLook& look) {
    GameObject& o = hud::node(scene, parent, std::move(name), place);
    Image& background = framed(o, look.background, look.fallback);
    // Replaces the white that framed gives a picture; skipped without one, so the fallback colour
    // stays.
    if (look.background) background.setColor(look.tint);
    Button& button = o.addComponent<Button>();
    // The caption first: code finds a button's label as its first child.
    Text& caption = hud::caption(scene, o.transform(), std::move(text), look.fontSize);
    caption.setColor(colour::kText);
    if (!look.iconSprite) return button;
    const float side = place.size.y * 0.56f;
    if (caption.text().empty()) {
        icon(scene, o.transform(), "Icon", look.iconSprite, {hud::kCenter, {0.f, 0.f}, {side, side}});
        return button;
    }
    // Icon on the left, the caption in the rest.
    icon(scene, o.transform(), "Icon", look.iconSprite,
         {{0.f, 0.5f}, {side * 0.5f + 18.f, 0.f}, {side, side}});
    RectTransform& rt = *caption.gameObject().getComponent<RectTransform>();
    rt.setAnchors({0.f, 0.f}, {1.f, 1.f});
    // For a 100-unit-high button side is 56: the icon spans 18 to 74 from the left edge, so the
    // caption loses 74 of width and its centre moves right by 37.
    rt.setSizeDelta({-(side + 18.f), 0.f});
    rt.setAnchoredPosition({(side + 18.f) * 0.5f, 0.f});
    return button;
}

} // namespace strike::menu_scene
