// A settings screen as a scene builder would make it (a panel with a sensitivity slider, a label
// showing the value and a close button) on a phone-sized screen, used only through scripted
// touches the way a player would.

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

RectTransform& centred(GameObject& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(anchor, anchor);
    rt.setAnchoredPosition(position);
    rt.setSizeDelta(size);
    return rt;
}

struct SettingsScreen {
    UiRig rig{glm::vec2(2400, 1080)};
    Scene& scene = rig.engine.scene();
    GameObject& panel = scene.createObject("Settings", &rig.canvasObject.transform());
    GameObject& slider = scene.createObject("Sensitivity", &panel.transform());
    GameObject& fill = scene.createObject("Fill", &slider.transform());
    GameObject& handle = scene.createObject("Handle", &slider.transform());
    GameObject& label = scene.createObject("Value", &panel.transform());
    GameObject& close = scene.createObject("Close", &panel.transform());
    int closes = 0;

    SettingsScreen() {
        centred(panel, {.5f, .5f}, {0, 0}, {800, 500});
        panel.addComponent<Image>().setColor({0, 0, 0, 0.8f});

        centred(slider, {.5f, .5f}, {0, 40}, {600, 40});
        slider.addComponent<Image>();
        auto& fillRt = centred(fill, {0, 0}, {0, 0}, {0, 0});
        fillRt.setAnchors({0, 0}, {0, 1});
        fill.addComponent<Image>().setRaycastTarget(false);
        auto& handleRt = centred(handle, {0, .5f}, {0, 0}, {30, 50});
        handle.addComponent<Image>();
        auto& s = slider.addComponent<Slider>();
        s.setMinValue(1);
        s.setMaxValue(10);
        s.setWholeNumbers(true);
        s.setFillRect(&fillRt);
        s.setHandleRect(&handleRt);

        centred(label, {.5f, .5f}, {0, -40}, {300, 50});
        auto& text = label.addComponent<Text>("1");
        text.setAlignment(TextAlignment::MiddleCenter);
        s.onValueChanged().addPersistentListener([&text](float v) { text.setText(std::to_string(int(v))); });

        centred(close, {1, 1}, {-40, -40}, {60, 60});
        close.addComponent<Image>();
        close.addComponent<Button>().onClick().addPersistentListener([this] {
            ++closes;
            panel.setActive(false);
        });
    }

    glm::vec2 centreOf(GameObject& o) { return o.getComponent<RectTransform>()->screenRect().center(); }
    glm::vec2 along(GameObject& o, float t) {
        Rect r = o.getComponent<RectTransform>()->screenRect();
        return {r.min.x + t * r.size.x, r.center().y};
    }
};

TEST(SampleScreen, SliderLabelAndCloseButtonWorkThroughTouchesAlone) {
    SettingsScreen ui;
    auto& rig = ui.rig;
    auto& slider = *ui.slider.getComponent<Slider>();
    auto& text = *ui.label.getComponent<Text>();
    rig.tick();

    // The whole panel scales with the phone screen (factor sqrt(1.875 * 1.5)).
    float s = rig.canvas.scaleFactor();
    Rect panel = ui.panel.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(panel.size.x, 800 * s, 0.01f);
    EXPECT_NEAR(panel.center().x, 1200, 0.01f);

    // Drag the slider from a third of the way to the end.
    rig.script.press(0, ui.along(ui.slider, 1.f / 3.f));
    rig.tick();
    EXPECT_EQ(slider.value(), 4); // 1 + 9 * 1/3
    EXPECT_EQ(text.text(), "4");
    EXPECT_TRUE(rig.events.isPointerOverUI(0));
    rig.script.moveTo(0, ui.along(ui.slider, 1.f) + glm::vec2(300, 0));
    rig.tick();
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(text.text(), "10");
    // The fill spans the whole track and the handle sits at its right end.
    EXPECT_NEAR(ui.fill.getComponent<RectTransform>()->screenRect().size.x, 600 * s, 0.01f);
    EXPECT_NEAR(ui.centreOf(ui.handle).x, ui.along(ui.slider, 1.f).x, 0.01f);

    // A tap on the label lands on the panel: nothing changes.
    rig.script.tap(1, ui.centreOf(ui.label));
    rig.tick(2);
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(ui.closes, 0);

    // Close, then touches at the same places reach nothing.
    glm::vec2 closeAt = ui.centreOf(ui.close);
    rig.script.tap(0, closeAt);
    rig.tick(2);
    EXPECT_EQ(ui.closes, 1);
    EXPECT_FALSE(ui.panel.activeSelf());
    rig.script.press(0, closeAt);
    rig.script.press(1, ui.along(ui.slider, 0.f));
    rig.tick();
    EXPECT_FALSE(rig.events.isPointerOverUI(0));
    EXPECT_FALSE(rig.events.isPointerOverUI(1));
    rig.script.release(0);
    rig.script.release(1);
    rig.tick(2);
    EXPECT_EQ(ui.closes, 1);
    EXPECT_EQ(slider.value(), 10);
}

} // namespace
} // namespace strike::test
