// The HUD layout editor over a mission's HUD, driven through the event system: a drag moves a
// control and Save stores it and places the live HUD; a drag onto another control is refused with
// the reason shown; the handle and a two-finger pinch resize; Cancel and Reset; the editor's
// default places are the HUD builder's for either hand; an open editor idles without allocating.

#include "scenes/hud/HudLayoutEditor.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "scenes/hud/HudPlacement.h"
#include "tests/game/hud/HudRig.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

struct EditorRig : HudRig {
    using HudRig::HudRig;

    HudLayoutEditor& editor() { return *controls.layoutEditor; }

    GameObject& editorWidget(const std::string& path) {
        GameObject* o = engine.scene().find("HUD Layout Editor/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    glm::vec2 pictureCentre(const std::string& object) {
        return centre(editorWidget("Board/ControlsPicture/" + object));
    }
    std::string message() { return editorWidget("Toolbar/Message").getComponent<Text>()->text(); }

    // The way a player gets there: pause, then ARRANGE in the pause menu.
    void openFromPauseMenu() {
        ui.showPauseMenu();
        tick();
        click(widget("PauseMenu/Box/ArrangeHudButton"));
    }
    void press(const std::string& toolbarButton) { click(editorWidget("Toolbar/" + toolbarButton)); }

    // A finger down at `from`, moved to `to` in even steps, one frame each, then lifted.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
        script.press(0, from);
        tick();
        for (int i = 1; i <= steps; ++i) {
            script.moveTo(0, from + (to - from) * (float(i) / float(steps)));
            tick();
        }
        script.release(0);
        tick();
    }
};

TEST(HudLayoutEditor, ADraggedControlIsSavedPlacesTheLiveHudAndArrangesTheNextMission) {
    EditorRig rig;
    rig.openFromPauseMenu();
    ASSERT_TRUE(rig.editor().isOpen());
    EXPECT_FALSE(rig.ui.pauseMenuParent->activeSelf()) << "the editor takes the pause menu's place";
    EXPECT_EQ(rig.pictureCentre("FireButton"), glm::vec2(1180.f, 100.f)) << "the picture shows the HUD";

    // The bottom middle is free here, but on a 4:3 screen the middle comes near the right-hand
    // buttons and the fire button would lie over the throw button.
    rig.drag({1180.f, 100.f}, {640.f, 100.f});
    EXPECT_EQ(rig.message(), "fire would overlap throw on 4:3 screens");
    EXPECT_EQ(rig.editor().places().at("fire").centre(), glm::vec2(1180.f, 100.f));
    // Across the other buttons (each step there is refused) to the free middle, a little higher.
    rig.drag({1180.f, 100.f}, {640.f, 230.f});
    EXPECT_EQ(rig.message(), HudLayoutEditor::kHelp);
    const HudControlPlace fire = rig.editor().places().at("fire");
    EXPECT_EQ(fire.centre(), glm::vec2(640.f, 230.f));
    EXPECT_EQ(fire.anchor, glm::vec2(0.5f, 0.f)) << "dropped in the middle, anchored to the bottom middle";
    EXPECT_EQ(rig.pictureCentre("FireButton"), glm::vec2(640.f, 230.f));
    EXPECT_EQ(rig.editor().selected(), "fire");

    rig.press("SaveButton");
    EXPECT_FALSE(rig.editor().isOpen());
    EXPECT_TRUE(rig.ui.pauseMenuParent->activeSelf()) << "closing brings the pause menu back";
    ASSERT_TRUE(rig.store->hasKey("hudLayout"));
    EXPECT_EQ(HudLayout::read(*rig.store).places.at("fire"), fire);
    rig.ui.hudParent->setActive(true);
    EXPECT_EQ(HudRig::centre(rig.widget("HUD/FireButton")), glm::vec2(640.f, 230.f)) << "the live HUD";
    EXPECT_EQ(HudRig::centre(rig.widget("HUD/AutoFireButton")), glm::vec2(640.f, 230.f));

    // The next mission, on this screen and on a wider one, where it stays in the middle.
    const std::string stored = rig.store->getString("hudLayout", "");
    for (glm::vec2 screen : {glm::vec2(1280.f, 720.f), glm::vec2(2400.f, 1080.f)}) {
        HudRig next([&](PreferenceStore& p) { p.setString("hudLayout", stored); }, screen);
        next.ui.hudParent->setActive(true);
        const glm::vec2 at = HudRig::centre(next.widget("HUD/FireButton"));
        EXPECT_NEAR(at.x, screen.x * 0.5f, 0.01f);
        EXPECT_NEAR(at.y, 230.f * screen.y / 720.f * (screen.y == 720.f ? 1.f : 1.6771f / 1.5f), 0.5f);
    }
}

TEST(HudLayoutEditor, ADragOntoAnotherControlIsRefusedTheControlStaysAndTheReasonShows) {
    EditorRig rig;
    rig.openFromPauseMenu();
    const HudControlPlace before = rig.editor().places().at("fire");
    rig.script.press(0, {1180.f, 100.f});
    rig.tick();
    rig.script.moveTo(0, {1045.f, 80.f}); // onto the aim button
    rig.tick();
    EXPECT_EQ(rig.editor().places().at("fire"), before);
    EXPECT_EQ(rig.pictureCentre("FireButton"), glm::vec2(1180.f, 100.f));
    EXPECT_EQ(rig.message(), "fire would overlap aim");
    EXPECT_TRUE(rig.editorWidget("Toolbar/Message").activeInHierarchy());
    EXPECT_LT(rig.editor().toolbar->alpha(), 1.f) << "the toolbar fades while a control is held";
    rig.script.release(0);
    rig.tick(30);
    EXPECT_EQ(rig.editor().places().at("fire"), before) << "nor does letting go move it";
    EXPECT_EQ(rig.editor().toolbar->alpha(), 1.f);

    // Off the screen the same, with its own reason; the names read as on the buttons.
    rig.drag({1180.f, 100.f}, {1180.f, 40.f}, 1);
    EXPECT_EQ(rig.message(), "fire would be off the screen");
    const glm::vec2 gun = rig.pictureCentre("SecondaryGunButton");
    rig.drag(gun, gun + glm::vec2(200.f, 0.f), 1);
    EXPECT_EQ(rig.message(), "gun switch would overlap flash-bang");
    // The HUD's fixed widgets are in the picture, and no control may cover them.
    EXPECT_EQ(rig.pictureCentre("PauseButton"), HudRig::centre(rig.widget("HUD/PauseButton")));
    const glm::vec2 grenade = rig.pictureCentre("GrenadeButton");
    rig.drag(grenade, grenade + glm::vec2(0.f, 60.f), 1);
    EXPECT_EQ(rig.message(), "grenade would overlap ammo");
    EXPECT_EQ(rig.pictureCentre("GrenadeButton"), grenade);
    const glm::vec2 walk = rig.pictureCentre("WalkButton");
    rig.drag(walk, {290.f, 570.f}, 1);
    EXPECT_EQ(rig.message(), "walk would overlap objective line");
}

// A control dropped in the middle, where the toolbar stands: the toolbar moves off it, so the
// control shows and is taken again from its middle, and the toolbar's buttons work where it went;
// once the control is gone it comes back to the middle. On a 16:9 phone and a 4:3 tablet.
TEST(HudLayoutEditor, TheToolbarMovesOffAControlDroppedUnderItSoTheControlCanBeTakenAgain) {
    for (glm::vec2 screen : {glm::vec2(1280.f, 720.f), glm::vec2(1024.f, 768.f)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        EditorRig rig(nullptr, screen);
        rig.openFromPauseMenu();
        const auto screenRect = [&](const std::string& path) {
            return rig.editorWidget(path).getComponent<RectTransform>()->screenRect();
        };
        const auto apart = [](const Rect& a, const Rect& b) {
            return a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y ||
                   b.max().y <= a.min.y;
        };
        const glm::vec2 middle = screen * 0.5f;
        ASSERT_FALSE(apart(screenRect("Toolbar"), Rect{middle - glm::vec2(45.f), glm::vec2(90.f)}));

        const glm::vec2 home = rig.pictureCentre("ReloadButton");
        rig.drag(home, middle);
        ASSERT_NEAR(rig.pictureCentre("ReloadButton").x, middle.x, 0.01f);
        ASSERT_NEAR(rig.pictureCentre("ReloadButton").y, middle.y, 0.01f);
        EXPECT_TRUE(apart(screenRect("Toolbar"), screenRect("Board/ControlsPicture/ReloadButton")));
        for (const char* button : {"CancelButton", "ResetButton", "SaveButton"})
            EXPECT_TRUE(apart(screenRect("Toolbar/" + std::string(button)),
                              screenRect("Board/ControlsPicture/ReloadButton")))
                << button;

        // Taken from its middle and moved a little up; the toolbar keeps clear of it there too.
        const glm::vec2 up = middle + glm::vec2(0.f, 40.f);
        rig.drag(middle, up);
        EXPECT_NEAR(rig.pictureCentre("ReloadButton").y, up.y, 0.01f);
        EXPECT_EQ(rig.editor().selected(), "reload");
        EXPECT_TRUE(apart(screenRect("Toolbar"), screenRect("Board/ControlsPicture/ReloadButton")));

        // Back home: the middle is free and the toolbar returns to it.
        rig.drag(up, home);
        EXPECT_NEAR(screenRect("Toolbar").center().y, middle.y, 0.01f);
        rig.drag(home, up);
        rig.press("SaveButton");
        EXPECT_FALSE(rig.editor().isOpen()) << "Save pressed where the toolbar went";
        EXPECT_EQ(HudLayout::read(*rig.store).places.at("reload").anchor, glm::vec2(0.5f, 0.5f));
    }
}

TEST(HudLayoutEditor, TheCornerHandleAndATwoFingerPinchResizeTheControl) {
    EditorRig rig;
    rig.openFromPauseMenu();
    rig.script.tap(0, {1180.f, 100.f});
    rig.tick(2);
    ASSERT_EQ(rig.editor().selected(), "fire");
    // The top-right corner is off the screen, so the handle sits on the top-left one.
    const glm::vec2 handle = HudRig::centre(rig.editorWidget("Board/ResizeHandle"));
    EXPECT_EQ(handle, glm::vec2(1105.f, 175.f));
    rig.drag(handle, handle + glm::vec2(-10.f, 10.f), 2);
    EXPECT_EQ(rig.editor().places().at("fire").size, glm::vec2(170.f, 170.f)) << "the centre stays";
    EXPECT_EQ(rig.editor().places().at("fire").centre(), glm::vec2(1180.f, 100.f));

    // Two fingers on the fire button, 60 px apart, spread to 63 px.
    rig.script.press(0, {1150.f, 100.f});
    rig.tick();
    rig.script.press(1, {1210.f, 100.f});
    rig.tick();
    rig.script.moveTo(1, {1213.f, 100.f});
    rig.tick();
    EXPECT_NEAR(rig.editor().places().at("fire").size.x, 178.5f, 1e-3f);
    EXPECT_NEAR(rig.editor().places().at("fire").size.y, 178.5f, 1e-3f);
    EXPECT_EQ(rig.editor().places().at("fire").centre(), glm::vec2(1180.f, 100.f)) << "a pinch does not move";
    // Spread to twice the distance: too big for the corner, kept at the last size that fit.
    rig.script.moveTo(1, {1270.f, 100.f});
    rig.tick();
    EXPECT_NEAR(rig.editor().places().at("fire").size.x, 178.5f, 1e-3f);
    EXPECT_EQ(rig.message(), "fire would be off the screen");
    // Closing them makes it smaller again, from where the pinch started.
    rig.script.moveTo(1, {1207.f, 100.f});
    rig.tick();
    EXPECT_NEAR(rig.editor().places().at("fire").size.x, 161.5f, 1e-3f);
    rig.script.release(1);
    rig.script.release(0);
    rig.tick();
    EXPECT_NEAR(rig.editor().places().at("fire").size.x, 161.5f, 1e-3f);
    EXPECT_EQ(rig.editor().places().at("fire").centre(), glm::vec2(1180.f, 100.f));
}

TEST(HudLayoutEditor, CancelChangesNothingAndResetGoesBackToTheDefaultPlaces) {
    EditorRig rig;
    const auto defaults = hud::controlPlaces(*rig.ui.hudParent);
    rig.openFromPauseMenu();
    const glm::vec2 jump = rig.pictureCentre("JumpButton");
    rig.drag(jump, jump + glm::vec2(0.f, 300.f));
    rig.press("SaveButton");
    const std::string saved = rig.store->getString("hudLayout", "");
    const auto arranged = hud::controlPlaces(*rig.ui.hudParent);
    ASSERT_NE(arranged, defaults);

    rig.click(rig.widget("PauseMenu/Box/ArrangeHudButton"));
    EXPECT_EQ(rig.editor().places(), arranged) << "it opens on the saved layout";
    const glm::vec2 aim = rig.pictureCentre("AimButton");
    rig.drag(aim, aim + glm::vec2(-500.f, 0.f));
    ASSERT_NE(rig.editor().places(), arranged);
    rig.press("CancelButton");
    EXPECT_FALSE(rig.editor().isOpen());
    EXPECT_TRUE(rig.ui.pauseMenuParent->activeSelf());
    EXPECT_EQ(rig.store->getString("hudLayout", ""), saved);
    EXPECT_EQ(hud::controlPlaces(*rig.ui.hudParent), arranged);

    rig.click(rig.widget("PauseMenu/Box/ArrangeHudButton"));
    EXPECT_EQ(rig.editor().places(), arranged);
    rig.press("ResetButton");
    EXPECT_TRUE(rig.editor().isOpen()) << "Reset stays in the editor";
    EXPECT_EQ(rig.editor().places(), defaults);
    EXPECT_EQ(rig.pictureCentre("JumpButton"), jump);
    EXPECT_EQ(hud::controlPlaces(*rig.ui.hudParent), arranged) << "nothing changes before Save";
    rig.press("SaveButton");
    EXPECT_FALSE(rig.store->hasKey("hudLayout"));
    EXPECT_EQ(hud::controlPlaces(*rig.ui.hudParent), defaults) << "the live HUD leaves the old layout";
}

TEST(HudLayoutEditor, ItsDefaultPlacesAreTheOnesTheHudBuilderPlacesForEitherHand) {
    for (int leftHanded : {0, 1})
        for (glm::vec2 screen : {glm::vec2(1280.f, 720.f), glm::vec2(2400.f, 1080.f)}) {
            SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
            EditorRig rig([&](PreferenceStore& p) { p.setInt("hudLeftHanded", leftHanded); }, screen);
            rig.editor().open();
            rig.tick();
            EXPECT_EQ(rig.editor().places(), hud::controlPlaces(*rig.ui.hudParent));
            // And the picture shows every control and fixed widget where, and as large as, the
            // HUD draws it.
            rig.ui.hudParent->setActive(true);
            std::vector<std::string> objects;
            for (const HudLayout::Control& c : HudLayout::controls())
                objects.emplace_back(c.objects.front());
            for (const HudLayout::Fixed& f : HudLayout::fixedWidgets())
                objects.emplace_back(f.object);
            for (const std::string& object : objects) {
                const Rect drawn = rig.widget("HUD/" + object).getComponent<RectTransform>()->screenRect();
                const Rect shown = rig.editorWidget("Board/ControlsPicture/" + object)
                                       .getComponent<RectTransform>()
                                       ->screenRect();
                EXPECT_NEAR(shown.min.x, drawn.min.x, 0.01f) << object;
                EXPECT_NEAR(shown.min.y, drawn.min.y, 0.01f) << object;
                EXPECT_NEAR(shown.size.x, drawn.size.x, 0.01f) << object;
            }
            // Opened again for the other hand, it starts from that hand's defaults.
            rig.press("CancelButton");
            rig.store->setInt("hudLeftHanded", 1 - leftHanded);
            rig.editor().open();
            HudRig other([&](PreferenceStore& p) { p.setInt("hudLeftHanded", 1 - leftHanded); }, screen);
            EXPECT_EQ(rig.editor().places(), hud::controlPlaces(*other.ui.hudParent));
        }
}

// The pause menu's ARRANGE row fits its panel beside the other rows' controls.
TEST(HudLayoutEditor, ThePauseMenusArrangeButtonFitsItsPanelWithoutOverlappingAnotherControl) {
    EditorRig rig;
    rig.ui.showPauseMenu();
    rig.tick();
    GameObject& box = rig.widget("PauseMenu/Box");
    const Rect panel = box.getComponent<RectTransform>()->screenRect();
    std::vector<Selectable*> controls;
    box.getComponentsInChildren(controls);
    ASSERT_GE(controls.size(), 8u);
    const Rect arrange =
        rig.widget("PauseMenu/Box/ArrangeHudButton").getComponent<RectTransform>()->screenRect();
    EXPECT_GE(arrange.min.x, panel.min.x);
    EXPECT_GE(arrange.min.y, panel.min.y);
    EXPECT_LE(arrange.max().x, panel.max().x);
    EXPECT_LE(arrange.max().y, panel.max().y);
    for (Selectable* s : controls) {
        if (s->gameObject().name() == "ArrangeHudButton") continue;
        const Rect r = s->getComponent<RectTransform>()->screenRect();
        const bool apart = r.max().x <= arrange.min.x || arrange.max().x <= r.min.x ||
                           r.max().y <= arrange.min.y || arrange.max().y <= r.min.y;
        EXPECT_TRUE(apart) << s->gameObject().name();
    }
}

TEST(HudLayoutEditor, AnOpenEditorIdlesWithoutAllocating) {
    if (!allocationCountingAvailable()) GTEST_SKIP() << "the sanitizer owns operator new";
    EditorRig rig;
    rig.openFromPauseMenu();
    rig.script.tap(0, {1180.f, 100.f}); // a selected control, its frame's pop played out
    rig.tick(60);
    AllocationCounter counter;
    rig.tick(120);
    EXPECT_EQ(counter.count(), 0);
}

} // namespace
} // namespace strike::test
