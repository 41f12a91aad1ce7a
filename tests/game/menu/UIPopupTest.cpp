// The popup through the manager: button rows for each kind, the wiring of pair 0 and pair 1, the
// scaling form's alpha following its scale, the reset after a dismissal, the sliding form's
// start edge, and the backdrop's rhythm.

#include "MenuRig.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIPopupType;

// The constructor already starts the menu, so a test can ask for a popup at once. A test that has
// to add objects before the start uses a plain MenuRig instead, as the last one here does.
struct PopupRig : MenuRig {
    std::vector<std::string> pressed;
    PopupRig() : MenuRig({{UIScreenType::MainMenu, {}, false}, {UIScreenType::Settings, {}, true}}) {
        start();
    }

    // Dereferences without a check, so it is valid only while the manager has a popup registered.
    UIPopup& popup() { return *manager->popup(); }
    // Pair 0 is "Yes" and any later one "No"; 0 gives an empty list. The label is captured by
    // value because it dies with its loop pass, while `this` is captured as a pointer, so the rig
    // must outlive the callbacks.
    PopupButtons pairs(int n) {
        PopupButtons out;
        for (int i = 0; i < n; ++i) {
            const std::string label = i == 0 ? "Yes" : "No";
            out.emplace_back(label, [this, label] { pressed.push_back(label); });
        }
        return out;
    }
    // Takes the parents into account, so a button inside a hidden row counts as not shown whatever
    // its own flag says. An unknown name throws from at().
    bool shown(const std::string& name) { return buttons.at(name)->gameObject().activeInHierarchy(); }
    bool rowShown() { return popup().buttons()->activeSelf(); }
};

TEST(UIPopup, EachKindShowsItsButtonsAndTheNextRequestRestoresThem) {
    PopupRig rig;
    struct Step {
        UIPopupType type;
        int pairs;
        bool row, first, second;
    };
    // In this order, so each request follows one that hid something.
    const Step steps[] = {
        {OneButtonPopup, 1, true, true, false},
        {TwoButtonPopup, 2, true, true, true},
        {LoadingPopup, 0, false, true, true},
        {OneButtonPopup, 1, true, true, false},
    };
    // All steps share one rig, and the popup is not dismissed in between. The last row therefore
    // has to bring back the row that the loading kind hid.
    for (const Step& s : steps) {
        rig.manager->ShowPopup(s.type, "Title", "Line one\nLine two", rig.pairs(s.pairs));
        rig.settle();
        EXPECT_EQ(rig.rowShown(), s.row) << int(s.type);
        // With the row hidden, the table's two button columns are not compared.
        if (s.row) {
            EXPECT_EQ(rig.shown("Popup/Button1"), s.first) << int(s.type);
            EXPECT_EQ(rig.shown("Popup/Button2"), s.second) << int(s.type);
        }
        EXPECT_EQ(rig.popup().description()->text(), "Line one\nLine two");
    }
}

TEST(UIPopup, ButtonsRunTheirPairsAndThePopupStaysOpenUntilDismissed) {
    PopupRig rig;
    rig.manager->ShowPopup(TwoButtonPopup, "Confirmation", "Sure?", rig.pairs(2));
    rig.settle();
    EXPECT_EQ(rig.popup().button1Text()->text(), "Yes");
    EXPECT_EQ(rig.popup().button2Text()->text(), "No");
    // Tapped in the order 2, 1, 1 to give No, Yes, Yes. This shows which pair belongs to which
    // button, and that an action can run more than once.
    rig.tap("Popup/Button2");
    rig.tap("Popup/Button1");
    rig.tap("Popup/Button1");
    EXPECT_EQ(rig.pressed, (std::vector<std::string>{"No", "Yes", "Yes"}));
    EXPECT_EQ(rig.popup().currentScale(), 1.f) << "actions that do not dismiss leave it open";

    // A second request replaces the first's texts and wiring.
    PopupButtons other{{"OK", [&] { rig.pressed.push_back("OK"); }}};
    rig.manager->ShowPopup(OneButtonPopup, "Sorry", "Nothing here", other);
    // No settle() is needed first: the popup is already open at full scale, so the new wiring must
    // answer at once.
    rig.tap("Popup/Button1");
    EXPECT_EQ(rig.pressed.back(), "OK");
    EXPECT_EQ(rig.popup().title()->text(), "Sorry");
}

TEST(UIPopup, ScalingShowKeepsAlphaEqualToScaleAndDismissalClearsTheListeners) {
    PopupRig rig;
    Log::clear();
    rig.manager->ShowPopup(OneButtonPopup, "Notice", "Text", rig.pairs(1));
    EXPECT_EQ(Log::count("\"Notice\""), 1u) << "one info line per popup shown";
    UIPopup& popup = rig.popup();
    CanvasGroup& group = *popup.getComponent<CanvasGroup>();
    float previous = 0.f;
    bool rose = false;
    // The limit of 60 keeps a scaling that never ends from hanging the test; the exact checks
    // after the loop then fail.
    for (int i = 0; i < 60 && popup.isScaling(); ++i) {
        rig.tick();
        const float scale = popup.transform().localScale().x;
        // Exact equality is intended: alpha has to carry the very same value as the scale in every
        // frame, not one that merely runs close to it.
        EXPECT_EQ(group.alpha(), scale);
        EXPECT_EQ(popup.transform().localScale().y, scale);
        EXPECT_GE(scale, previous);
        // Requires at least one value strictly between 0 and 1; a jump from 0 to 1 in one tick
        // would pass all the other checks.
        rose = rose || (scale > 0.f && scale < 1.f);
        previous = scale;
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(popup.transform().localScale().x, 1.f);
    EXPECT_EQ(group.alpha(), 1.f);
    EXPECT_EQ(rig.backdrop->getComponent<CanvasGroup>()->alpha(), 1.f);
    EXPECT_TRUE(rig.backdrop->getComponent<CanvasGroup>()->blocksRaycasts());

    rig.manager->DismissPopup();
    for (int i = 0; i < 60 && popup.isScaling(); ++i) {
        rig.tick();
        EXPECT_EQ(group.alpha(), popup.transform().localScale().x);
        // Until it is closed the request's listener is still there.
        if (popup.isScaling()) {
            EXPECT_EQ(popup.button1()->onClick().listenerCount(), 1u);
        }
    }
    EXPECT_EQ(popup.transform().localScale().x, 0.f);
    EXPECT_EQ(group.alpha(), 0.f);
    EXPECT_EQ(popup.button1()->onClick().listenerCount(), 0u);
    EXPECT_EQ(popup.button2()->onClick().listenerCount(), 0u);
    // The backdrop is checked only after settling, since its fade may last longer than the popup's
    // shrinking.
    rig.settle();
    EXPECT_EQ(rig.backdrop->getComponent<CanvasGroup>()->alpha(), 0.f);
    EXPECT_FALSE(rig.backdrop->getComponent<CanvasGroup>()->blocksRaycasts());
}

TEST(UIPopup, SlidingShowStartsBeyondItsEdgeAtFullScaleAndSlidesIn) {
    struct Case {
        PopupInEffects effect;
        // Offset from the resting place at (0, 0), one whole canvas away: 1280 sideways or 720
        // vertically. Y grows upwards, so Top is +720 and Bottom is -720.
        glm::vec2 start;
    };
    // The canvas is the 1280x720 reference.
    const Case cases[] = {
        {PopupInEffects::Left, {-1280.f, 0.f}},
        {PopupInEffects::Right, {1280.f, 0.f}},
        {PopupInEffects::Top, {0.f, 720.f}},
        {PopupInEffects::Bottom, {0.f, -720.f}},
    };
    for (const Case& c : cases) {
        // A fresh rig for each effect, because only a closed popup slides in; one left open by the
        // previous case would stay where it is.
        PopupRig rig;
        UIPopup& popup = rig.popup();
        rig.manager->ShowPopup(c.effect, TwoButtonPopup, "Confirmation", "Slide", rig.pairs(2));
        EXPECT_EQ(popup.slide()->startPos, glm::vec3(c.start, 0.f));
        RectTransform& rt = *popup.getComponent<RectTransform>();
        EXPECT_EQ(rt.anchoredPosition(), c.start) << "placed at the start as the slide is enabled";
        // Unlike the scaling form, which grows from 0, this one is at full size and opaque before
        // the first tick; only its position moves.
        EXPECT_EQ(popup.transform().localScale().x, 1.f);
        EXPECT_EQ(popup.getComponent<CanvasGroup>()->alpha(), 1.f);
        rig.settle();
        EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0.f));

        // A second request while it is open does not slide it again.
        rig.manager->ShowPopup(c.effect, OneButtonPopup, "Again", "No slide", rig.pairs(1));
        // Read without a tick in between. A restarted slide would show immediately, as the first
        // request put the popup at its start edge just as promptly.
        EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0.f));
        // Dismissed, the slide is off and it shrinks away.
        rig.manager->DismissPopup();
        // The slide goes off in the dismissal itself, before the shrinking has run for a single
        // frame.
        EXPECT_FALSE(popup.slide()->enabled());
        rig.settle();
        EXPECT_EQ(popup.transform().localScale().x, 0.f);
    }
}

TEST(UIPopup, RequestWithoutEnoughPairsLeavesTheButtonInertAndSaysSo) {
    PopupRig rig;
    Log::clear();
    rig.manager->ShowPopup(TwoButtonPopup, "Confirmation", "One pair only", rig.pairs(1));
    // The message is written during the request, so it is there before any tick and without a tap
    // on the button.
    EXPECT_TRUE(Log::contains("no pair 1 for button 2"));
    rig.settle();
    rig.tap("Popup/Button2");
    // An empty list also rules out that button 2 fell back to pair 0, which would have recorded
    // "Yes".
    EXPECT_TRUE(rig.pressed.empty());
}

TEST(UIPopup, ClosedPopupLetsATouchOnItsCentrePointThrough) {
    // A closed popup is shrunk to a point at the screen's centre; a button there still answers.
    MenuRig rig({{UIScreenType::MainMenu, {}, false}, {UIScreenType::Settings, {}, true}});
    // Placed so that it covers (640, 360), the centre of the 1280x720 canvas and the point tapped
    // below. It is added before start(), which PopupRig would not allow.
    Button& under = rig.button(rig.engine.scene().findIncludingInactive("MainMenu")->transform(), "Under",
                               "Under", {580.f, 330.f});
    int clicks = 0;
    under.onClick().addListener([&] { ++clicks; });
    rig.start();
    rig.script.tap(0, {640.f, 360.f});
    rig.tick(2);
    EXPECT_EQ(clicks, 1);
    // Open, the dialog takes that touch; closed again, it lets it through once more.
    rig.manager->ShowPopup(OneButtonPopup, "Notice", "Text", {{"OK", [] {}}});
    // The dialog has to be fully open before the tap; while it is still growing it might not cover
    // the point yet.
    rig.settle();
    rig.script.tap(0, {640.f, 360.f});
    rig.tick(2);
    EXPECT_EQ(clicks, 1);
    rig.manager->DismissPopup();
    // Waits until the dialog has shrunk to nothing. The count then goes from 1 to 2, so the tap
    // made while it was open was swallowed and not delivered late.
    rig.settle();
    rig.script.tap(0, {640.f, 360.f});
    rig.tick(2);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace strike::test
