// The settings screen: one framed panel with two columns of rows, each row a caption on the left
// and its control on the right, and Done under them. The left column holds sound and the look
// (sensitivity, the vertical and aiming factors, invert); the right one the HUD and the display
// (left-handed, frame rate, vsync) and the way to the HUD layout editor.
// The rows are as tall as a thumb on a phone held in landscape.

#include "menu/UIScreen.h"
#include "menu/UISetting.h"
#include "platform/kit/LookSettings.h"
#include "platform/ui/Slider.h"
#include "profile/GameConfiguration.h"
#include "scenes/content/GameContent.h"
#include "scenes/hud/HudLayoutEditor.h"
#include "scenes/menu/MenuBuild.h"

namespace strike::menu_scene {

namespace {

// Panel coordinates (the panel's centre is 0, 0), in units of the 1280x720 reference. The panel
// is narrow enough for a 4:3 screen (1108 units wide).
constexpr glm::vec2 kPanelSize{1080.f, 520.f};
constexpr float kPanelY = -30.f;
// Left edge of each column; a column is 520 wide: caption 20..270, control 280..520.
constexpr float kColumnX[] = {-540.f, 10.f};
// Centre height of each row; rows are 60 tall, 65 apart.
constexpr float kRowY[] = {200.f, 135.f, 70.f, 5.f, -60.f};
constexpr glm::vec2 kSwitchSize{120.f, 60.f};

struct Cell {
    int column;
    int row;
    float left() const { return kColumnX[column]; }
    float y() const { return kRowY[row]; }
};

ButtonLook switchLook(const MenuBuild& b) {
    return {b.art.button, colour::kButton, {0.2f, 0.25f, 0.31f, 1.f}, nullptr, 24};
}

void caption(MenuBuild& b, Transform& panel, const char* name, const char* text, Cell at) {
    hud::label(b.scene, panel, name, text, 28, {hud::kCenter, {at.left() + 145.f, at.y()}, {250.f, 56.f}},
               TextAlignment::MiddleLeft);
}

// A switch at the right end of its row; its first child is the caption UISetting writes.
Button& rowSwitch(MenuBuild& b, Transform& panel, const char* name, const char* text, Cell at,
                  const ButtonLook& look) {
    return menuButton(b.scene, panel, name, text, {hud::kCenter, {at.left() + 460.f, at.y()}, kSwitchSize},
                      look);
}

// A settings slider across the row's control part: a track with a fill and a round handle.
Slider& rowSlider(MenuBuild& b, Transform& panel, std::string name, Cell at, float lo, float hi,
                  float shown) {
    const Place place{hud::kCenter, {at.left() + 400.f, at.y()}, {240.f, 30.f}};
    GameObject& track = hud::node(b.scene, panel, std::move(name), place);
    framed(track, b.art.panel, {0.25f, 0.28f, 0.32f, 1.f}, 24.f).setColor({0.25f, 0.28f, 0.32f, 1.f});
    GameObject& fillArea = hud::fill(b.scene, track.transform(), "Fill Area");
    GameObject& fill = hud::fill(b.scene, fillArea.transform(), "Fill");
    framed(fill, b.art.panel, colour::kAccent, 24.f, false).setColor(colour::kAccent);
    GameObject& handleArea = hud::fill(b.scene, track.transform(), "Handle Slide Area");
    GameObject& handle =
        hud::node(b.scene, handleArea.transform(), "Handle", {hud::kCenter, {0.f, 0.f}, {44.f, 44.f}});
    framed(handle, b.art.button, colour::kText, 24.f, false);
    Slider& slider = track.addComponent<Slider>();
    slider.setFillRect(fill.getComponent<RectTransform>());
    slider.setHandleRect(handle.getComponent<RectTransform>());
    slider.setMinValue(lo);
    slider.setMaxValue(hi);
    slider.setValueWithoutNotify(shown);
    return slider;
}

} // namespace

void buildSettingsScreen(MenuBuild& b) {
    UIScreen& screen = screenPanel(b, UIScreenType::Settings, "SETTINGS", b.art.backdrop, false);
    GameObject& frame =
        hud::node(b.scene, screen.transform(), "Panel", {hud::kCenter, {0.f, kPanelY}, kPanelSize});
    framed(frame, b.art.panelDark, colour::kPanel);
    Transform& f = frame.transform();
    // A thin rule between the two columns, from the first row to the last.
    GameObject& rule = hud::node(b.scene, f, "ColumnRule", {hud::kCenter, {0.f, 70.f}, {2.f, 320.f}});
    hud::paint(rule, colour::kButton, false);
    UISetting& settings = screen.gameObject().addComponent<UISetting>();

    // Left column: sound and the look.
    caption(b, f, "SoundCaption", "SOUND", {0, 0});
    Button& sound =
        rowSwitch(b, f, "btn_Sound", "", {0, 0}, {nullptr, colour::kAccept, glm::vec4(1.f), nullptr, 24});
    if (b.art.soundOn) sound.gameObject().getComponent<Image>()->setSprite(b.art.soundOn);
    if (b.art.soundOn) sound.gameObject().getComponent<Image>()->setColor(glm::vec4(1.f));
    settings.btn_Sound = sound;
    settings.spr_On = b.art.soundOn;
    settings.spr_Off = b.art.soundOff;

    // The range is content (menu.json); the stored value is the slider's, and the mission's look
    // turns it into value x 2.5 + 0.5.
    const MenuRecord range = b.content ? b.content->menu : MenuRecord{};
    caption(b, f, "SensitivityCaption", "SENSITIVITY", {0, 1});
    settings.slider_Sensitivity =
        rowSlider(b, f, "slider_Sensitivity", {0, 1}, range.sensitivityMin, range.sensitivityMax,
                  0.5f * (range.sensitivityMin + range.sensitivityMax));
    // The finer look settings: factors over the same limits the look accepts.
    caption(b, f, "LookSensitivityYCaption", "VERTICAL", {0, 2});
    settings.slider_LookSensitivityY = rowSlider(b, f, "slider_LookSensitivityY", {0, 2},
                                                 LookSettings::kMinFactor, LookSettings::kMaxFactor, 1.f);
    caption(b, f, "AimSensitivityCaption", "WHILE AIMING", {0, 3});
    settings.slider_AimSensitivity = rowSlider(b, f, "slider_AimSensitivity", {0, 3},
                                               LookSettings::kMinFactor, LookSettings::kMaxFactor, 1.f);
    caption(b, f, "InvertYCaption", "INVERT UP/DOWN", {0, 4});
    settings.btn_InvertY = rowSwitch(b, f, "btn_InvertY", "OFF", {0, 4}, switchLook(b));

    // Right column: the HUD and the display. UISetting shows the stored values at scene start.
    caption(b, f, "LeftHandedCaption", "LEFT-HANDED", {1, 0});
    settings.btn_LeftHanded = rowSwitch(b, f, "btn_LeftHanded", "OFF", {1, 0}, switchLook(b));
    caption(b, f, "FrameRateCaption", "FRAME RATE", {1, 1});
    settings.btn_FrameRate = rowSwitch(b, f, "btn_FrameRate", "60", {1, 1}, switchLook(b));
    caption(b, f, "VsyncCaption", "VSYNC", {1, 2});
    settings.btn_Vsync = rowSwitch(b, f, "btn_Vsync", "ON", {1, 2}, switchLook(b));
    // Row 3 of the right column: the HUD layout editor, over the menu; what it saves arranges the
    // next mission's HUD. Row 4 is free.
    Button& arrange =
        menuButton(b.scene, f, "btn_ArrangeHud", "ARRANGE HUD",
                   {hud::kCenter, {kColumnX[1] + 270.f, kRowY[3]}, {500.f, 60.f}}, switchLook(b));
    if (b.layoutEditor)
        arrange.onClick().addPersistentListener([editor = Ref<HudLayoutEditor>(*b.layoutEditor)] {
            GameConfiguration::PlayButtonSound();
            if (HudLayoutEditor* e = editor.get()) e->open();
        });

    // Done goes back through the screen's component (not as the screen's back button, which would
    // go back a second time).
    settings.btn_Done = menuButton(b.scene, f, "btn_Done", "DONE", {hud::kBottom, {0.f, 70.f}, {260.f, 84.f}},
                                   {b.art.buttonAccept, colour::kAccept, glm::vec4(1.f), b.art.check, 32});
}

} // namespace strike::menu_scene
