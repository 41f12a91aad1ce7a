// EventSystem: hit testing from the top down, groups that let touches through, inactive objects,
// click rules, drags with per-frame deltas, bubbling, enter and exit, and independent fingers.

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

using Log_ = std::vector<std::string>;

TEST(EventSystem, HitsTheTopmostTargetAndGroupsThatDoNotBlockLetTouchesThrough) {
    UiRig rig;
    GameObject& back = rig.box("Back", {0, 0}, {600, 400});
    GameObject& panel = rig.box("Panel", {100, 100}, {300, 200});
    GameObject& badge = rig.box("Badge", {50, 50}, {50, 50}, &panel.transform());
    GameObject& overlay = rig.box("Overlay", {0, 0}, {1280, 720});
    auto& fade = overlay.addComponent<CanvasGroup>();
    fade.setBlocksRaycasts(false);
    GameObject& label = rig.box("Label", {120, 120}, {100, 30}, nullptr, false);
    label.addComponent<Text>("hello"); // not a raycast target by default
    rig.tick();

    struct Case {
        glm::vec2 point;
        GameObject* expected;
    };
    const Case cases[] = {
        {{10, 10}, &back},     // only the back panel
        {{130, 130}, &panel},  // panel over back; overlay lets it through; label is not a target
        {{175, 175}, &badge},  // the child is drawn over its parent
        {{700, 500}, nullptr}, // nothing but the see-through overlay
    };
    for (const Case& c : cases) {
        GameObject* hit = rig.events.raycast(c.point);
        EXPECT_EQ(hit, c.expected) << c.point.x << "," << c.point.y << " hit "
                                   << (hit ? hit->name() : "nothing");
    }

    // The same overlay blocking takes every touch.
    fade.setBlocksRaycasts(true);
    EXPECT_EQ(rig.events.raycast({130, 130}), &overlay);
    // A group on the panel that lets touches through also covers its children.
    fade.setBlocksRaycasts(false);
    panel.addComponent<CanvasGroup>().setBlocksRaycasts(false);
    EXPECT_EQ(rig.events.raycast({175, 175}), &back);
}

TEST(EventSystem, InactiveObjectsDisabledGraphicsAndNonTargetsAreNotHit) {
    UiRig rig;
    GameObject& back = rig.box("Back", {0, 0}, {400, 400});
    GameObject& front = rig.box("Front", {0, 0}, {200, 200});
    GameObject& child = rig.box("Child", {0, 0}, {100, 100}, &front.transform());
    rig.tick();
    EXPECT_EQ(rig.events.raycast({50, 50}), &child);
    child.getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(rig.events.raycast({50, 50}), &front);
    front.getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(rig.events.raycast({50, 50}), &back);
    front.getComponent<Image>()->setEnabled(true);
    front.setActive(false);
    rig.tick();
    EXPECT_EQ(rig.events.raycast({50, 50}), &back);
    rig.canvasObject.setActive(false);
    rig.tick();
    EXPECT_EQ(rig.events.raycast({50, 50}), nullptr);
    // Shown again with the child still no target, then made one.
    rig.canvasObject.setActive(true);
    front.setActive(true);
    rig.tick();
    EXPECT_EQ(rig.events.raycast({50, 50}), &front);
    child.getComponent<Image>()->setRaycastTarget(true);
    EXPECT_EQ(rig.events.raycast({50, 50}), &child) << "a target again";
    rig.tick();
    EXPECT_EQ(rig.events.raycast({50, 50}), &child) << "a target again, a frame later";
}

TEST(EventSystem, HigherSortingOrderCanvasIsOnTop) {
    UiRig rig;
    GameObject& low = rig.box("Low", {0, 0}, {100, 100});
    GameObject& popupCanvas = rig.engine.scene().createObject("Popup");
    popupCanvas.addComponent<Canvas>().setSortingOrder(5);
    GameObject& high = rig.box("High", {0, 0}, {100, 100}, &popupCanvas.transform());
    rig.tick();
    EXPECT_EQ(rig.events.raycast({50, 50}), &high);
    popupCanvas.getComponent<Canvas>()->setSortingOrder(-1);
    rig.tick();
    EXPECT_EQ(rig.events.raycast({50, 50}), &low);
}

TEST(EventSystem, ClickNeedsPressAndReleaseOverTheSameHandler) {
    UiRig rig;
    Log_ log;
    rig.box("A", {0, 0}, {100, 100}).addComponent<EventProbe>("A", &log);
    rig.box("B", {200, 0}, {100, 100}).addComponent<EventProbe>("B", &log);

    rig.script.tap(0, {50, 50});
    rig.tick(2);
    EXPECT_EQ(log, (Log_{"A:down", "A:up", "A:click"}));

    // Pressed on A, slid over to B and let go there: A gets its up, nobody clicks.
    log.clear();
    rig.events.setDragThreshold(1e6f); // no drag taking over; only the click rule is tested
    rig.script.press(0, {50, 50});
    rig.tick();
    rig.script.moveTo(0, {250, 50});
    rig.tick();
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(log, (Log_{"A:down", "A:up"}));

    // Pressed on A, slid off and back: still a click.
    log.clear();
    rig.script.press(0, {50, 50});
    rig.tick();
    rig.script.moveTo(0, {600, 600});
    rig.tick();
    rig.script.moveTo(0, {60, 60});
    rig.tick();
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(log, (Log_{"A:down", "A:up", "A:click"}));
}

TEST(EventSystem, EventsBubbleToTheFirstAncestorThatHandlesThem) {
    UiRig rig;
    Log_ log;
    GameObject& card = rig.box("Card", {0, 0}, {300, 300});
    card.addComponent<EventProbe>("Card", &log);
    GameObject& icon = rig.box("Icon", {10, 10}, {50, 50}, &card.transform());
    rig.box("Glyph", {0, 0}, {20, 20}, &icon.transform());
    rig.script.tap(4, {15, 15}); // lands on Glyph, which handles nothing, nor does Icon
    rig.tick(2);
    EXPECT_EQ(log, (Log_{"Card:down", "Card:up", "Card:click"}));
}

TEST(EventSystem, DragDeliversBeginPerFrameDeltasAndEndAfterTheThreshold) {
    UiRig rig;
    Log_ log;
    rig.box("Map", {0, 0}, {600, 600}).addComponent<EventProbe>("Map", &log);
    rig.script.press(1, {100, 100});
    rig.tick();
    rig.script.moveTo(1, {103, 101}); // under the 5 px threshold: no drag yet
    rig.tick();
    rig.script.moveTo(1, {110, 101});
    rig.tick();
    rig.tick(); // resting: no drag event
    rig.script.moveTo(1, {110, 121});
    rig.tick();
    rig.script.release(1);
    rig.tick();
    // Map is both the pressed object and the drag target, so the drag keeps its press and the
    // release over it still clicks.
    EXPECT_EQ(log, (Log_{"Map:down", "Map:begin", "Map:drag 7,0", "Map:drag 0,20", "Map:up", "Map:click",
                         "Map:end"}));
}

TEST(EventSystem, DragStartingOverAButtonTakesThePressSoNothingClicks) {
    UiRig rig;
    Log_ log;
    GameObject& list = rig.box("List", {0, 0}, {400, 400});
    list.addComponent<EventProbe>("List", &log);
    struct ClickOnly : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        explicit ClickOnly(Log_* l) : log(l) {}
        void onPointerDown(PointerEventData&) override { log->push_back("Item:down"); }
        void onPointerUp(PointerEventData&) override { log->push_back("Item:up"); }
        void onPointerClick(PointerEventData&) override { log->push_back("Item:click"); }
        Log_* log;
    };
    rig.box("Item", {0, 0}, {400, 50}, &list.transform()).addComponent<ClickOnly>(&log);
    rig.script.press(0, {100, 25});
    rig.tick();
    rig.script.moveTo(0, {100, 45});
    rig.tick();
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(log, (Log_{"Item:down", "Item:up", "List:begin", "List:drag 0,20", "List:end"}));
}

// Writes the enter and exit events it receives into a shared log.
class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    HoverProbe(std::string name, Log_* log) : name_(std::move(name)), log_(log) {}
    void onPointerEnter(PointerEventData&) override { log_->push_back(name_ + ":enter"); }
    void onPointerExit(PointerEventData&) override { log_->push_back(name_ + ":exit"); }

private:
    std::string name_;
    Log_* log_;
};

// A finger held on an icon inside a pad that handles enter and exit, over a backdrop that does
// too: every change of which object handles them reaches the finger in the next pass. (A handler
// that was disabled or destroyed is not told of the exit.)
TEST(EventSystem, EnterAndExitFollowWhoHandlesThemUnderAHeldFinger) {
    struct Rig : UiRig {
        Log_ log;
        GameObject& back = box("Back", {0, 0}, {600, 600});
        GameObject& pad = box("Pad", {100, 100}, {200, 200});
        GameObject& icon = box("Icon", {50, 50}, {100, 100}, &pad.transform());
        GameObject& holder = box("Holder", {100, 100}, {200, 200}, nullptr, false);
        HoverProbe& backHover = back.addComponent<HoverProbe>("back", &log);
        HoverProbe& padHover = pad.addComponent<HoverProbe>("pad", &log);
        HoverProbe& holderHover = holder.addComponent<HoverProbe>("holder", &log);
    };
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
        Log_ events;
        std::function<void(Rig&)> then; // a second change a frame later, or null
        Log_ thenEvents;
    };
    const Case cases[] = {
        {"nothing", [](Rig&) {}, {}, nullptr, {}},
        {"the pad's handler disabled, then enabled",
         [](Rig& r) { r.padHover.setEnabled(false); },
         {},
         [](Rig& r) { r.padHover.setEnabled(true); },
         {"pad:enter"}},
        {"disabled and enabled again in one frame",
         [](Rig& r) {
             r.padHover.setEnabled(false);
             r.padHover.setEnabled(true);
         },
         {},
         nullptr,
         {}},
        {"a handler added on the icon",
         [](Rig& r) { r.icon.addComponent<HoverProbe>("icon", &r.log); },
         {"pad:exit", "icon:enter"},
         nullptr,
         {}},
        {"the pad's handler destroyed, then one added on the canvas",
         [](Rig& r) { r.engine.scene().destroy(r.padHover); },
         {},
         [](Rig& r) { r.canvasObject.addComponent<HoverProbe>("canvas", &r.log); },
         {"canvas:enter"}},
        {"the icon moved under another handler",
         [](Rig& r) { r.icon.transform().setParent(&r.holder.transform(), false); },
         {"pad:exit", "holder:enter"},
         [](Rig& r) { r.holder.setActive(false); },
         {"pad:enter"}},
        {"the pad deactivated", [](Rig& r) { r.pad.setActive(false); }, {"back:enter"}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.script.press(0, {200, 200});
        rig.tick();
        ASSERT_EQ(rig.log, (Log_{"pad:enter"}));
        rig.tick(); // held still: nothing new
        rig.log.clear();
        c.change(rig);
        rig.tick();
        EXPECT_EQ(rig.log, c.events);
        rig.log.clear();
        if (c.then) c.then(rig);
        rig.tick();
        EXPECT_EQ(rig.log, c.thenEvents) << "a frame later";
    }
}

TEST(EventSystem, TwoFingersAreToldApartByIsPointerOverUI) {
    UiRig rig;
    Log_ log;
    rig.box("Fire", {1100, 100}, {120, 120}).addComponent<EventProbe>("Fire", &log);
    rig.script.press(0, {300, 300});  // free space: the look finger
    rig.script.press(1, {1150, 150}); // the fire button
    rig.tick();
    EXPECT_FALSE(rig.events.isPointerOverUI(0));
    EXPECT_TRUE(rig.events.isPointerOverUI(1));
    EXPECT_FALSE(rig.events.isPointerOverUI(7)); // not down
    EXPECT_EQ(log, (Log_{"Fire:down"}));

    // The look finger sweeps across while the fire finger is held; it never reaches Fire's handlers.
    rig.script.moveTo(0, {600, 300});
    rig.tick();
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(log, (Log_{"Fire:down"}));
    rig.script.release(1);
    rig.tick();
    EXPECT_EQ(log, (Log_{"Fire:down", "Fire:up", "Fire:click"}));

    rig.script.moveMouse({1150, 150});
    rig.tick();
    EXPECT_TRUE(rig.events.isPointerOverUI(-1));
}

TEST(EventSystem, CanceledTouchEndsTheDragWithoutAClick) {
    UiRig rig;
    Log_ log;
    rig.box("Pad", {0, 0}, {300, 300}).addComponent<EventProbe>("Pad", &log);
    rig.script.press(2, {50, 50});
    rig.tick();
    rig.script.moveTo(2, {80, 50});
    rig.tick();
    rig.script.cancel(2);
    rig.tick();
    EXPECT_EQ(log, (Log_{"Pad:down", "Pad:begin", "Pad:drag 30,0", "Pad:up", "Pad:end"}));
    EXPECT_EQ(rig.events.pointer(2), nullptr);
}

} // namespace
} // namespace strike::test
