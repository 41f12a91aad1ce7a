// The popup dialog and the layers beside it: the backdrop that dims the screens behind an open
// popup (the manager's `fade`), and the weapon showcase's panel (`wsFade`).

#include "menu/FadeInOut.h"
#include "menu/UIElementAnimationController.h"
#include "menu/UIManager.h"
#include "menu/UIPopup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "scenes/menu/MenuBuild.h"

#include <system_error>

namespace strike::menu_scene {

namespace {

std::shared_ptr<AudioClip> sound(const MenuBuild& b, const char* file) {
    if (b.contentDir.empty()) return nullptr;
    const std::filesystem::path path = b.contentDir / "sounds" / file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::info("buildMenuScene: no sound file ", path.string(), "; it stays silent");
        return nullptr;
    }
    return AudioClip::load(path.string());
}

// The showcase frame's distance from the screen's left and right edges.
constexpr float kFrameLeft = 370.f;
constexpr float kFrameRight = 395.f;

} // namespace

void buildShowcasePanel(MenuBuild& b) {
    // A soft frame and floor glow where the showcase's model turns; hidden until the weapon
    // selection shows it. It takes no touches.
    GameObject& panel = hud::fill(b.scene, b.root, "WeaponShowCasePanel");
    CanvasGroup& group = panel.addComponent<CanvasGroup>();
    group.setAlpha(0.f);
    group.setBlocksRaycasts(false);
    // The frame spans the clear middle between the weapon list (its right edge 355 units from the
    // left) and the statistics (their left edge 380 from the right), 15 units from each, so that
    // it stays off both on a squarer screen; the glow is the floor under the model.
    GameObject& frame =
        hud::node(b.scene, panel.transform(), "Frame", {hud::kCenter, {0.f, 10.f}, {0.f, 380.f}});
    RectTransform& frameRect = *frame.getComponent<RectTransform>();
    frameRect.setAnchors({0.f, 0.5f}, {1.f, 0.5f});
    frameRect.setSizeDelta({-(kFrameLeft + kFrameRight), 380.f});
    frameRect.setAnchoredPosition({(kFrameLeft - kFrameRight) * 0.5f, 10.f});
    framed(frame, b.art.buttonOutline, {1.f, 1.f, 1.f, 0.2f}, 24.f, false)
        .setColor({0.7f, 0.8f, 0.9f, 0.35f});
    GameObject& glow =
        hud::node(b.scene, frame.transform(), "Glow", {hud::kBottom, {0.f, 30.f}, {0.f, 18.f}});
    RectTransform& glowRect = *glow.getComponent<RectTransform>();
    glowRect.setAnchors({0.f, 0.f}, {1.f, 0.f});
    glowRect.setSizeDelta({-100.f, 18.f});
    framed(glow, b.art.panel, colour::kAccent, 24.f, false).setColor({1.f, 0.72f, 0.18f, 0.35f});
    b.manager.wsFade = &panel.addComponent<FadeInOut>();
}

void buildPopup(MenuBuild& b) {
    GameObject& dim = hud::fill(b.scene, b.root, "Fade");
    hud::paint(dim, colour::kBackdropDim);
    CanvasGroup& dimGroup = dim.addComponent<CanvasGroup>();
    dimGroup.setAlpha(0.f);
    dimGroup.setBlocksRaycasts(false);
    FadeInOut& fade = dim.addComponent<FadeInOut>();
    fade.useStart = true;
    b.manager.fade = &fade;

    GameObject& popup = hud::node(b.scene, b.root, "Popup", {hud::kCenter, {0.f, 0.f}, {720.f, 420.f}});
    framed(popup, b.art.panelDark, colour::kPanel);
    popup.transform().setLocalScale(glm::vec3(0.f)); // closed
    popup.addComponent<CanvasGroup>().setAlpha(0.f);
    UIElementAnimationController& slide = popup.addComponent<UIElementAnimationController>();
    slide.moveToPos = glm::vec3(0.f);
    slide.speed = 0.3f;
    slide.setEnabled(false);
    AudioSource& opening = popup.addComponent<AudioSource>(sound(b, "popup_open.wav"));
    opening.setPlayOnAwake(false);
    popup.addComponent<UIPopup>();

    Transform& p = popup.transform();
    hud::label(b.scene, p, "Title", "", 40, {hud::kTop, {0.f, -56.f}, {640.f, 60.f}})
        .setColor(colour::kAccent);
    GameObject& rule = hud::node(b.scene, p, "Rule", {hud::kTop, {0.f, -96.f}, {560.f, 3.f}});
    hud::paint(rule, {1.f, 1.f, 1.f, 0.15f}, false);
    // Wraps at the width and keeps the request's own line breaks.
    hud::label(b.scene, p, "Description", "", 28, {hud::kCenter, {0.f, 20.f}, {620.f, 170.f}},
               TextAlignment::MiddleCenter)
        .setColor(colour::kDim);
    GameObject& row = hud::node(b.scene, p, "Buttons", {hud::kBottom, {0.f, 70.f}, {640.f, 90.f}});
    GridLayout& layout = row.addComponent<GridLayout>();
    layout.cellSize = {250.f, 80.f};
    layout.spacing = {40.f, 0.f};
    layout.constraint = GridLayout::Constraint::FixedRowCount;
    layout.childAlignment = {0.5f, 0.5f};
    menuButton(b.scene, row.transform(), "Button1", "YES", {hud::kCenter, {0.f, 0.f}, {250.f, 80.f}},
               {b.art.buttonAccept, colour::kAccept, glm::vec4(1.f), nullptr, 32});
    menuButton(b.scene, row.transform(), "Button2", "NO", {hud::kCenter, {0.f, 0.f}, {250.f, 80.f}},
               {b.art.button, colour::kDecline, colour::kDecline, nullptr, 32});
}

} // namespace strike::menu_scene
