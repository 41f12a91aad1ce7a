// Button: listeners (run-time ones go with removeAllListeners, builder ones stay), tint states,
// and the interactable switch including a CanvasGroup above.

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace strike::test {
namespace {

// One button on the canvas, covering (100, 100) to (300, 180), which the tap at (150, 130) falls
// inside. The image comes from the box helper, so the lookup relies on that helper having added
// one.
struct ButtonRig : UiRig {
    GameObject& object = box("Play", {100, 100}, {200, 80});
    Button& button = object.addComponent<Button>();
    Image& image = *object.getComponent<Image>();

    void click() {
        script.tap(0, {150, 130});
        // Two frames, so that both the press and the release of the tap are handled before the
        // caller checks anything.
        tick(2);
    }
};

TEST(Button, RemoveAllListenersDropsRunTimeListenersAndKeepsBuilderOnes) {
    ButtonRig rig;
    std::vector<std::string> calls;
    rig.button.onClick().addPersistentListener([&] { calls.push_back("builder"); });
    int id = rig.button.onClick().addListener([&] { calls.push_back("game 1"); });
    rig.button.onClick().addListener([&] { calls.push_back("game 2"); });
    EXPECT_GT(id, 0);

    rig.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"builder", "game 1", "game 2"}));

    calls.clear();
    rig.button.onClick().removeAllListeners();
    // The count includes persistent listeners, so 1 is the builder's own.
    EXPECT_EQ(rig.button.onClick().listenerCount(), 1u);
    rig.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"builder"}));

    // A listener may clear the list while the click runs; the builder's listener survives that.
    calls.clear();
    // The first click runs the builder's listener and then this one, which removes itself and the
    // listener queued behind it, so that one is skipped within the same click. The second click
    // finds only the builder's listener, hence three entries in total.
    rig.button.onClick().addListener([&] {
        calls.push_back("clearing");
        rig.button.onClick().removeAllListeners();
    });
    rig.button.onClick().addListener([&] { calls.push_back("removed before its turn"); });
    rig.click();
    rig.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"builder", "clearing", "builder"}));
}

TEST(Button, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    ButtonRig rig;
    int after = 0;
    rig.button.onClick().addListener([] { throw std::runtime_error("boom"); });
    // Added after the throwing listener, so it runs only if the exception does not end the click.
    rig.button.onClick().addListener([&] { ++after; });
    // Emptied first so that the message found below can only come from this click.
    Log::clear();
    rig.click();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Log::contains("threw: boom"));
}

TEST(Button, InstantiatedCopyKeepsOnlyBuilderListeners) {
    ButtonRig rig;
    int builder = 0, game = 0;
    rig.button.onClick().addPersistentListener([&] { ++builder; });
    rig.button.onClick().addListener([&] { ++game; });
    GameObject& copy = rig.engine.scene().instantiate(rig.object, &rig.canvasObject.transform());
    // The copy takes the same place as the original, so hiding the original leaves the copy alone
    // under the tap. The builder count of 1 therefore comes from the listener that was copied
    // along.
    rig.object.setActive(false);
    rig.tick();
    rig.click();
    EXPECT_EQ(builder, 1);
    EXPECT_EQ(game, 0);
    // The copy must tint its own image; a target still pointing at the original's would recolour
    // the wrong object.
    EXPECT_EQ(copy.getComponent<Button>()->targetGraphic(), copy.getComponent<Image>());
}

TEST(Button, TintShowsNormalPressedAndDisabledAndDisabledButtonsDoNotClick) {
    ButtonRig rig;
    const Selectable::Colors& colors = rig.button.colors();
    int clicks = 0;
    rig.button.onClick().addListener([&] { ++clicks; });
    rig.tick();
    EXPECT_EQ(rig.image.tint(), colors.normal);

    rig.script.press(0, {150, 130});
    rig.tick();
    EXPECT_EQ(rig.button.state(), Selectable::State::Pressed);
    EXPECT_EQ(rig.image.tint(), colors.pressed);
    rig.script.moveTo(0, {900, 600}); // slid off: shows normal while away
    rig.tick();
    EXPECT_EQ(rig.image.tint(), colors.normal);
    rig.script.release(0);
    rig.tick();
    // The release came outside the button, so the earlier press does not count as a click.
    EXPECT_EQ(clicks, 0);

    struct Case {
        const char* what;
        bool buttonInteractable;
        bool groupInteractable;
    };
    // The case with both on comes last, which also shows that the button recovers its clicks and
    // normal colour after having been disabled.
    const Case cases[] = {{"button off", false, true}, {"group off", true, false}, {"both on", true, true}};
    // The group sits on the canvas, an ancestor of the button, so its switch has to reach down the
    // hierarchy.
    auto& group = rig.canvasObject.addComponent<CanvasGroup>();
    for (const Case& c : cases) {
        rig.button.setInteractable(c.buttonInteractable);
        group.setInteractable(c.groupInteractable);
        clicks = 0;
        rig.click();
        // Either switch alone is enough to disable the button.
        bool on = c.buttonInteractable && c.groupInteractable;
        EXPECT_EQ(clicks, on ? 1 : 0) << c.what;
        EXPECT_EQ(rig.image.tint(), on ? colors.normal : colors.disabled) << c.what;
    }
    // The group's alpha reaches the drawn colour.
    group.setAlpha(0.5f);
    EXPECT_FLOAT_EQ(rig.image.effectiveAlpha(), 0.5f);
}

} // namespace
} // namespace strike::test
