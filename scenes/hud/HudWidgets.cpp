#include "scenes/hud/HudWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace strike::hud {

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
    if (!text.empty()) caption(scene, o.transform(), std::move(text), fontSize);
    return b;
}

} // namespace strike::hud
