/*
 * Small factories for the HUD's widgets, each creating an object under a parent and adding its
 * components. The fuller ones are made from the simpler: a button is a placed node with a painted
 * image and a caption filling it. Text and icons on buttons take their colour from a contrast test
 * against the button's own colour, which the functions at the end work out.
 */
#include "scenes/hud/HudWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace strike::hud {

// Both anchors sit on one point and the pivot is central, so the offset runs from that point to
// the widget's centre and the size is absolute, whatever the parent's size.
GameObject& node(Scene& scene, Transform& parent, std::string name, const Place& place) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(place.anchor, place.anchor);
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(place.offset);
    rt.setSizeDelta(place.size);
    return o;
}

GameObject& fill(Scene& scene, Transform& parent, std::string name) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.addComponent<RectTransform>().stretchToParent();
    return o;
}

// Pass false for decoration lying over something touchable, so the touch reaches what is beneath.
Image& paint(GameObject& object, const glm::vec4& colour, bool catchesTouches) {
    Image& image = object.addComponent<Image>();
    image.setColor(colour);
    image.setRaycastTarget(catchesTouches);
    return image;
}

Text& label(Scene& scene, Transform& parent, std::string name, std::string text, int fontSize,
            const Place& place, TextAlignment alignment) {
    GameObject& o = node(scene, parent, std::move(name), place);
    Text& t = o.addComponent<Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
    t.setColor(colour::kText);
    return t;
}

Text& caption(Scene& scene, Transform& parent, std::string text, int fontSize) {
    GameObject& o = fill(scene, parent, "Label");
    Text& t = o.addComponent<Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setAlignment(TextAlignment::MiddleCenter);
    t.setColor(colour::kText);
    return t;
}

Button& button(Scene& scene, Transform& parent, std::string name, std::string text, const Place& place,
               const glm::vec4& colour, int fontSize) {
    GameObject& o = node(scene, parent, std::move(name), place);
    paint(o, colour);
    Button& b = o.addComponent<Button>();
    // With no text there is no label child at all.
    if (!text.empty())
        caption(scene, o.transform(), std::move(text), fontSize).setColor(textColourOn(colour));
    return b;
}

Button& iconButton(Scene& scene, Transform& parent, std::string name, std::string text,
                   std::shared_ptr<const Sprite> icon, const Place& place, const glm::vec4& colour,
                   int fontSize) {
    // Without a picture it falls back to a text button, its caption 4 larger as it has the whole
    // face.
    if (!icon) return button(scene, parent, std::move(name), std::move(text), place, colour, fontSize + 4);
    GameObject& o = node(scene, parent, std::move(name), place);
    paint(o, colour);
    Button& b = o.addComponent<Button>();
    const glm::vec4 ink = textColourOn(colour);
    // The shorter side sets the icon's size, so it stays square and fits an oblong button.
    const float side = std::min(place.size.x, place.size.y);
    const bool captioned = !text.empty();
    const float iconSide = captioned ? side * 0.55f : side * 0.7f;
    // On a 100 by 100 button with a caption the icon is 55 wide and raised by 12, covering 34.5 to
    // 89.5 from the bottom.
    GameObject& picture =
        node(scene, o.transform(), "Icon",
             {kCenter, {0.f, captioned ? place.size.y * 0.12f : 0.f}, {iconSide, iconSide}});
    Image& image = paint(picture, ink, false);
    image.setSprite(std::move(icon));
    if (captioned) {
        // The caption's box starts 1 unit above the bottom edge at any font size: at 20 it is 26
        // high, centred at 14, so it ends at 27.
        Text& t = label(scene, o.transform(), "Label", std::move(text), fontSize,
                        {{0.5f, 0.f}, {0.f, fontSize * 0.5f + 4.f}, {place.size.x, fontSize + 6.f}});
        t.setColor(ink);
    }
    return b;
}

// Picks whichever text colour contrasts more; a tie goes to kText.
glm::vec4 textColourOn(const glm::vec4& background) {
    // Over the brightest scene behind it: light colours take dark text.
    const glm::vec3 seen = over(background, glm::vec3(1.f));
    return contrast(seen, glm::vec3(colour::kText)) >= contrast(seen, glm::vec3(colour::kDarkText))
               ? colour::kText
               : colour::kDarkText;
}

// Relative luminance of an sRGB colour: each channel is made linear, then weighted by the eye's
// sensitivity. Channels in 0 to 1 give 0 for black and 1 for white.
float luminance(const glm::vec3& rgb) {
    auto channel = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(rgb.r) + 0.7152f * channel(rgb.g) + 0.0722f * channel(rgb.b);
}

// The order of the arguments does not matter. Equal colours give 1, black on white gives 1.05 /
// 0.05 = 21; the 0.05 also keeps black from dividing by zero.
float contrast(const glm::vec3& a, const glm::vec3& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Expects colour not yet multiplied by its alpha: black at alpha 0.25 over white gives 0.75 grey.
glm::vec3 over(const glm::vec4& top, const glm::vec3& below) {
    return glm::vec3(top) * top.a + below * (1.f - top.a);
}

} // namespace strike::hud
