// Resolved rectangles, the draw list, button tints and isPointerOverUI are kept between frames;
// each must follow every change it is built from, whether or not a frame passed in between.

#include "tests/platform/ui/UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

#include <functional>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

void expectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

// Parent at (100, 100) 400x200; between it and the child a plain object; the child at (10, 20)
// 50x50 inside the parent; another box elsewhere to move the child to.
struct LayoutRig : UiRig {
    GameObject& parent = box("Parent", {100, 100}, {400, 200});
    GameObject& middle = engine.scene().createObject("Middle", &parent.transform());
    GameObject& child = box("Child", {10, 20}, {50, 50}, &middle.transform());
    GameObject& other = box("Other", {600, 300}, {100, 100});
    RectTransform& parentRect = *parent.getComponent<RectTransform>();
    RectTransform& childRect = *child.getComponent<RectTransform>();
};

TEST(UiChangeTracking, ResolvedRectFollowsEveryChangeItDependsOn) {
    struct Case {
        const char* what;
        std::function<void(LayoutRig&)> change;
        glm::vec2 min, size;
    };
    const Case cases[] = {
        {"nothing", [](LayoutRig&) {}, {110, 120}, {50, 50}},
        {"parent moved",
         [](LayoutRig& r) {
             r.parentRect.setAnchoredPosition({200, 100});
         },
         {210, 120},
         {50, 50}},
        {"parent pivot",
         [](LayoutRig& r) {
             r.parentRect.setPivot({1, 1});
         },
         {-290, -80},
         {50, 50}},
        {"parent scaled",
         [](LayoutRig& r) {
             r.parent.transform().setLocalScale({2, 2, 1});
         },
         {120, 140},
         {100, 100}},
        {"screen resized",
         [](LayoutRig& r) {
             r.input.setScreenSize({2560, 1440});
         },
         {220, 240},
         {100, 100}},
        {"canvas reference",
         [](LayoutRig& r) {
             r.canvas.setReferenceResolution({640, 360});
         },
         {220, 240},
         {100, 100}},
        {"re-parented",
         [](LayoutRig& r) { r.child.transform().setParent(&r.other.transform(), false); },
         {610, 320},
         {50, 50}},
        {"rect added between",
         [](LayoutRig& r) {
             auto& rt = r.middle.addComponent<RectTransform>();
             rt.setAnchors({0, 0}, {0, 0});
             rt.setPivot({0, 0});
             rt.setAnchoredPosition({30, 0});
         },
         {140, 120},
         {50, 50}},
    };
    for (const Case& c : cases) {
        LayoutRig rig;
        rig.tick();
        rig.childRect.screenRect(); // resolved once before the change
        c.change(rig);
        expectRect(rig.childRect.screenRect(), c.min, c.size, c.what);
        rig.tick();
        expectRect(rig.childRect.screenRect(), c.min, c.size, std::string(c.what) + ", a frame later");
    }
}

TEST(UiChangeTracking, ResolvedRectForgetsADestroyedRectBetween) {
    LayoutRig rig;
    auto& rt = rig.middle.addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setAnchoredPosition({30, 0});
    rig.tick();
    expectRect(rig.childRect.screenRect(), {140, 120}, {50, 50}, "with the middle rect");
    rig.engine.scene().destroy(rt); // goes at the end of the frame
    rig.tick();
    expectRect(rig.childRect.screenRect(), {110, 120}, {50, 50}, "after it is gone");
}

// Two boxes on the same spot (B above A) inside a masking panel, and a second canvas below.
struct StackRig : UiRig {
    GameObject& panel = box("Panel", {0, 0}, {600, 600}, nullptr, false);
    RectMask& mask = panel.addComponent<RectMask>();
    GameObject& a = box("A", {100, 100}, {100, 100}, &panel.transform());
    GameObject& b = box("B", {100, 100}, {100, 100}, &panel.transform());
    GameObject& overlayCanvas = engine.scene().createObject("Overlay");
    Canvas& overlay = overlayCanvas.addComponent<Canvas>();
    GameObject& c = box("C", {100, 100}, {100, 100}, &overlayCanvas.transform());
    StackRig() { overlay.setSortingOrder(-1); }
};

TEST(UiChangeTracking, DrawListFollowsActivityOrderSortingDestroysAndClips) {
    struct Case {
        const char* what;
        std::function<void(StackRig&)> change;
        const char* top; // the object hit at (150, 150), or nullptr
    };
    const Case cases[] = {
        {"nothing", [](StackRig&) {}, "B"},
        {"B deactivated", [](StackRig& r) { r.b.setActive(false); }, "A"},
        {"B's image disabled", [](StackRig& r) { r.b.getComponent<Image>()->setEnabled(false); }, "A"},
        {"B destroyed", [](StackRig& r) { r.engine.scene().destroy(r.b); }, "A"},
        {"A moved to the top",
         [](StackRig& r) {
             r.a.transform().setParent(nullptr, false);
             r.a.transform().setParent(&r.panel.transform(), false);
         },
         "A"},
        {"overlay sorted on top", [](StackRig& r) { r.overlay.setSortingOrder(1); }, "C"},
        {"B moved away",
         [](StackRig& r) {
             r.b.getComponent<RectTransform>()->setAnchoredPosition({400, 400});
         },
         "A"},
        {"mask shrunk off the spot",
         [](StackRig& r) {
             r.panel.getComponent<RectTransform>()->setSizeDelta({50, 50});
         },
         "C"},
        {"mask disabled and shrunk",
         [](StackRig& r) {
             r.mask.setEnabled(false);
             r.panel.getComponent<RectTransform>()->setSizeDelta({50, 50});
         },
         "B"},
    };
    for (const Case& c : cases) {
        StackRig rig;
        rig.tick();
        c.change(rig);
        rig.tick();
        GameObject* hit = rig.events.raycast({150, 150});
        EXPECT_EQ(hit ? hit->name() : std::string("nothing"), c.top ? c.top : "nothing") << c.what;
    }
}

TEST(UiChangeTracking, ButtonTintFollowsGroupsItIsMovedUnderOrOutOf) {
    UiRig rig;
    GameObject& locked = rig.box("Locked", {0, 0}, {600, 600}, nullptr, false);
    CanvasGroup& group = locked.addComponent<CanvasGroup>();
    group.setInteractable(false);
    GameObject& object = rig.box("Button", {100, 100}, {100, 100});
    Button& button = object.addComponent<Button>();
    const Image& image = *object.getComponent<Image>();
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().normal);

    object.transform().setParent(&locked.transform(), false);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().disabled) << "moved under a locked group";
    group.setEnabled(false);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().normal) << "the group switched off";
    group.setEnabled(true);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().disabled) << "the group switched on";
    object.transform().setParent(&rig.canvasObject.transform(), false);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().normal) << "moved out again";
}

TEST(UiChangeTracking, PointerOverUIIsAskedAgainWhenTheUIChangedAfterThePass) {
    struct Case {
        const char* what;
        std::function<void(UiRig&, GameObject&)> change;
        bool over;
    };
    const Case cases[] = {
        {"nothing", [](UiRig&, GameObject&) {}, true},
        {"deactivated", [](UiRig&, GameObject& o) { o.setActive(false); }, false},
        {"moved away",
         [](UiRig&, GameObject& o) {
             o.getComponent<RectTransform>()->setAnchoredPosition({800, 0});
         },
         false},
        {"let through by a group",
         [](UiRig&, GameObject& o) { o.addComponent<CanvasGroup>().setBlocksRaycasts(false); }, false},
        {"group added, then let through",
         [](UiRig& r, GameObject&) {
             CanvasGroup& g = r.canvasObject.addComponent<CanvasGroup>();
             r.tick(); // finger still held: the pass runs again with the group in place
             g.setBlocksRaycasts(false);
         },
         false},
    };
    for (const Case& c : cases) {
        UiRig rig;
        GameObject& pad = rig.box("Pad", {100, 100}, {100, 100});
        rig.script.press(0, {150, 150});
        rig.tick();
        ASSERT_TRUE(rig.events.isPointerOverUI(0)) << c.what;
        c.change(rig, pad);
        EXPECT_EQ(rig.events.isPointerOverUI(0), c.over) << c.what;
    }
}

} // namespace
} // namespace strike::test
