/*
 * Assembles the overlay's object tree in code and wires it to a DynamicMissionScreen, which runs
 * it from then on. The layer carries the CanvasGroup, the backdrop Image and the screen, while the
 * panel below it holds the name, picture and buttons. Construction happens on an inactive layer:
 * children first, then the screen's fields, then activation. The caller gets the screen, already
 * active but still invisible.
 */
#include "scenes/menu/MoreGamesOverlay.h"

#include "ads/DynamicMissionScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/menu/MoreGamesAddresses.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace strike {

namespace {

constexpr glm::vec4 kBackdrop{0.f, 0.f, 0.f, 0.75f};
constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.12f, 0.96f};
constexpr glm::vec4 kGetIt{0.15f, 0.55f, 0.2f, 0.95f};
constexpr glm::vec4 kClose{0.3f, 0.3f, 0.3f, 0.9f};
constexpr glm::vec4 kText{1.f, 1.f, 1.f, 1.f};

// A rectangle of `size` canvas units whose centre sits `offset` from the parent's centre.
GameObject& node(Scene& scene, Transform& parent, std::string name, glm::vec2 offset, glm::vec2 size) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    // Both anchors at the parent's centre make the size delta the actual size and the anchored
    // position a plain offset from that centre.
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(offset);
    rt.setSizeDelta(size);
    return o;
}

Text& label(Scene& scene, Transform& parent, std::string name, std::string text, int fontSize,
            glm::vec2 offset, glm::vec2 size) {
    Text& t = node(scene, parent, std::move(name), offset, size).addComponent<Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setAlignment(TextAlignment::MiddleCenter);
    t.setColor(kText);
    return t;
}

Button& button(Scene& scene, Transform& parent, std::string name, std::string caption, glm::vec2 offset,
               glm::vec2 size, const glm::vec4& colour) {
    GameObject& o = node(scene, parent, std::move(name), offset, size);
    // The Image gives the button its coloured face; the caption goes on a child object stretched
    // over it.
    o.addComponent<Image>().setColor(colour);
    Button& b = o.addComponent<Button>();
    GameObject& text = scene.createObject("Label", &o.transform());
    text.addComponent<RectTransform>().stretchToParent();
    Text& t = text.addComponent<Text>(std::move(caption));
    t.setFontSize(28);
    t.setAlignment(TextAlignment::MiddleCenter);
    t.setColor(kText);
    return b;
}

} // namespace

DynamicMissionScreen& buildMoreGamesOverlay(Scene& scene, Transform& uiRoot,
                                            const MoreGamesAddresses& addresses) {
    GameObject& layer = scene.createObject("MoreGames", &uiRoot);
    // Built inactive so that, in a scene already running, the screen wakes with its references set.
    layer.setActive(false);
    layer.addComponent<RectTransform>().stretchToParent();
    // Hidden until the picture arrives: invisible and letting touches through to the menu.
    CanvasGroup& group = layer.addComponent<CanvasGroup>();
    // Alpha alone would leave an unseen full-screen layer catching touches, so raycasts are
    // switched off with it.
    group.setAlpha(0.f);
    group.setBlocksRaycasts(false);
    layer.addComponent<Image>().setColor(kBackdrop); // keeps touches off the menu while shown

    GameObject& panel = node(scene, layer.transform(), "Panel", {0.f, 0.f}, {660.f, 500.f});
    panel.addComponent<Image>().setColor(kPanel);
    Transform& p = panel.transform();
    // Starts empty; the screen receives this Text as txt_Name below.
    Text& name = label(scene, p, "Name", "", 34, {0.f, 200.f}, {560.f, 60.f});

    GameObject& picture = node(scene, p, "Picture", {0.f, 20.f}, {480.f, 270.f});
    Image& image = picture.addComponent<Image>();
    // Fits a picture of another shape inside the 480x270 box without distorting it.
    image.setPreserveAspect(true);
    // The screen is handed only the Image on this object, not this Button, so the two must stay
    // together.
    picture.addComponent<Button>(); // pressing the picture is pressing get-it

    Button& getIt = button(scene, p, "GetIt", "GET IT", {0.f, -185.f}, {260.f, 80.f}, kGetIt);
    getIt.setInteractable(false); // until the picture has arrived
    // The panel's half size is 330x250 and the button reaches 320x240 from the centre, leaving a
    // 10-unit margin at the top right corner.
    Button& close = button(scene, p, "Close", "X", {290.f, 210.f}, {60.f, 60.f}, kClose);

    DynamicMissionScreen& screen = layer.addComponent<DynamicMissionScreen>();
    screen.link = addresses.feedUrl;
    screen.thumbnailBase = addresses.thumbnailBase;
    screen.txt_Name = name;
    screen.img_Game = image;
    screen.btn_GetIt = getIt;
    screen.btn_Close = close;
    // Has to stay last: anything the screen reads on waking must be assigned above.
    layer.setActive(true);
    return screen;
}

} // namespace strike
