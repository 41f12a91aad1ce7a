// Resolved rectangles, the draw list, button tints and isPointerOverUI are kept between frames;
// each must follow every change it is built from, whether or not a frame passed in between.

#include "tests/platform/ui/UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

#include <functional>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Compares within a hundredth of a unit, since scaling and anchoring may leave rounding in the
// floats. Each side is checked separately, so a failure shows which one is off.
void expectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

// Parent at (100, 100) 400x200; between it and the child a plain object; the child at (10, 20)
// 50x50 inside the parent; another box elsewhere to move the child to.
struct LayoutRig : UiRig {
    // Members are initialised in the order they are declared. Each object therefore has to come
    // after the one whose transform it is attached to.
    GameObject& parent = box("Parent", {100, 100}, {400, 200});
    // Has no RectTransform, so the child's rectangle must be worked out by looking past it to the
    // parent.
    GameObject& middle = engine.scene().createObject("Middle", &parent.transform());
    GameObject& child = box("Child", {10, 20}, {50, 50}, &middle.transform());
    GameObject& other = box("Other", {600, 300}, {100, 100});
    RectTransform& parentRect = *parent.getComponent<RectTransform>();
    RectTransform& childRect = *child.getComponent<RectTransform>();
};

TEST(UiChangeTracking, ResolvedRectFollowsEveryChangeItDependsOn) {
    // min and size are the child's screen rectangle after the change, expected both at once and
    // one frame later.
    struct Case {
        const char* what;
        std::function<void(LayoutRig&)> change;
        glm::vec2 min, size;
    };
    // The unchanged child sits at 100 + 10, 100 + 20. With its pivot in the far corner the parent
    // extends back from (100, 100): 100 - 400 + 10 = -290 and 100 - 200 + 20 = -80. Scaling the
    // parent by 2 doubles the offset and the size but not the parent's corner, giving 100 + 2 * 10
    // = 120. Doubling the screen or halving the reference doubles everything.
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
        {"taken out of the canvas", // then resolved against a bare screen: its offset is in pixels
         [](LayoutRig& r) { r.child.transform().setParent(nullptr, false); },
         {10, 20},
         {50, 50}},
        {"canvas moved under a plain object",
         [](LayoutRig& r) {
             GameObject& holder = r.engine.scene().createObject("Holder");
             // With false the object keeps its own offsets instead of its place on the screen. The
             // re-parented row shows the same: 600 + 10, 300 + 20.
             r.canvasObject.transform().setParent(&holder.transform(), false);
             r.input.setScreenSize({2560, 1440}); // still the root canvas: it follows the screen
         },
         {220, 240},
         {100, 100}},
        {"rect added between",
         [](LayoutRig& r) {
             // The plain object becomes a link in the chain. With anchors and pivot at zero its
             // lower corner lies 30 right of the parent's, so the child lands at 100 + 30 + 10 =
             // 140.
             auto& rt = r.middle.addComponent<RectTransform>();
             rt.setAnchors({0, 0}, {0, 0});
             rt.setPivot({0, 0});
             rt.setAnchoredPosition({30, 0});
         },
         {140, 120},
         {50, 50}},
    };
    for (const Case& c : cases) {
        // A new rig for each row keeps the changes from adding up.
        LayoutRig rig;
        rig.tick();
        rig.childRect.screenRect(); // resolved once before the change
        c.change(rig);
        // No frame has passed since the change, so a rectangle kept from the earlier call would
        // show up as the old position.
        expectRect(rig.childRect.screenRect(), c.min, c.size, c.what);
        // The second look catches a frame that puts an outdated rectangle back.
        rig.tick();
        expectRect(rig.childRect.screenRect(), c.min, c.size, std::string(c.what) + ", a frame later");
    }
}

TEST(UiChangeTracking, ResolvedRectForgetsADestroyedRectBetween) {
    LayoutRig rig;
    // Same middle rectangle as in the last row of the test above, but present from the start, so
    // this test can watch it go.
    auto& rt = rig.middle.addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setAnchoredPosition({30, 0});
    rig.tick();
    expectRect(rig.childRect.screenRect(), {140, 120}, {50, 50}, "with the middle rect");
    rig.engine.scene().destroy(rt); // goes at the end of the frame
    rig.tick();
    // Nothing on the child or the parent was touched. The loss of the component between them alone
    // must send the child back to 100 + 10.
    expectRect(rig.childRect.screenRect(), {110, 120}, {50, 50}, "after it is gone");
}

// Two boxes on the same spot (B above A) inside a masking panel, and a second canvas below.
struct StackRig : UiRig {
    // The panel spans 0 to 600, so at first its mask leaves the test point (150, 150) free for
    // both boxes.
    GameObject& panel = box("Panel", {0, 0}, {600, 600}, nullptr, false);
    RectMask& mask = panel.addComponent<RectMask>();
    GameObject& a = box("A", {100, 100}, {100, 100}, &panel.transform());
    GameObject& b = box("B", {100, 100}, {100, 100}, &panel.transform());
    GameObject& overlayCanvas = engine.scene().createObject("Overlay");
    Canvas& overlay = overlayCanvas.addComponent<Canvas>();
    GameObject& c = box("C", {100, 100}, {100, 100}, &overlayCanvas.transform());
    // Below the main canvas, so C is hit only when neither A nor B can be. The body runs after all
    // members exist.
    StackRig() { overlay.setSortingOrder(-1); }
};

TEST(UiChangeTracking, DrawListFollowsActivityOrderSortingDestroysAndClips) {
    struct Case {
        const char* what;
        std::function<void(StackRig&)> change;
        // Compared by name, so a failure says which object was hit.
        const char* top; // the object hit at (150, 150), or nullptr
    };
    // A 50x50 mask no longer reaches (150, 150), so both boxes drop out and the touch falls
    // through to C. With the mask component disabled the same small panel clips nothing, and B
    // keeps the hit.
    const Case cases[] = {
        {"nothing", [](StackRig&) {}, "B"},
        {"B deactivated", [](StackRig& r) { r.b.setActive(false); }, "A"},
        {"B's image disabled", [](StackRig& r) { r.b.getComponent<Image>()->setEnabled(false); }, "A"},
        {"B destroyed", [](StackRig& r) { r.engine.scene().destroy(r.b); }, "A"},
        {"A moved to the top",
         [](StackRig& r) {
             // Detaching and attaching again makes A the last child, and later siblings are drawn
             // on top. Its offsets are kept, so it still covers the same spot.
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
        // The first frame builds a list from the unchanged scene, so the second has something
        // outdated to replace. It also carries out destroys, which wait for the end of a frame.
        rig.tick();
        c.change(rig);
        rig.tick();
        GameObject* hit = rig.events.raycast({150, 150});
        // A miss gives a null object, which is turned into a word so that both sides can be
        // compared as text.
        EXPECT_EQ(hit ? hit->name() : std::string("nothing"), c.top ? c.top : "nothing") << c.what;
    }
}

TEST(UiChangeTracking, ButtonTintFollowsGroupsItIsMovedUnderOrOutOf) {
    UiRig rig;
    GameObject& locked = rig.box("Locked", {0, 0}, {600, 600}, nullptr, false);
    CanvasGroup& group = locked.addComponent<CanvasGroup>();
    // Set before the button comes under this group, so the later move is the only thing that can
    // change the tint.
    group.setInteractable(false);
    GameObject& object = rig.box("Button", {100, 100}, {100, 100});
    Button& button = object.addComponent<Button>();
    const Image& image = *object.getComponent<Image>();
    rig.tick();
    // Starting point: the locked group exists, but the button is not below it.
    EXPECT_EQ(image.tint(), button.colors().normal);

    // Neither the button nor the group changes here, only the hierarchy between them, so the tint
    // has to follow the parent chain.
    object.transform().setParent(&locked.transform(), false);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().disabled) << "moved under a locked group";
    // A disabled group no longer counts, although its interactable flag is still false.
    group.setEnabled(false);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().normal) << "the group switched off";
    group.setEnabled(true);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().disabled) << "the group switched on";
    // The group is active again at this point, so the normal tint can only come from leaving it.
    object.transform().setParent(&rig.canvasObject.transform(), false);
    rig.tick();
    EXPECT_EQ(image.tint(), button.colors().normal) << "moved out again";
}

// A pad under a held finger at (150, 150), inside a masking frame; another box off to the side.
struct PadRig : UiRig {
    GameObject& frame = box("Frame", {50, 50}, {300, 300}, nullptr, false);
    RectMask& mask = frame.addComponent<RectMask>();
    // Frame and pad offsets add up, so the pad covers 100 to 200 in both directions and the finger
    // at (150, 150) is in its middle.
    GameObject& pad = box("Pad", {50, 50}, {100, 100}, &frame.transform());
    GameObject& other = box("Other", {600, 300}, {100, 100});
    // Sets the offset within the object's parent, not a place on the screen. The object must have
    // a RectTransform.
    static void place(GameObject& o, glm::vec2 at) {
        o.getComponent<RectTransform>()->setAnchoredPosition(at);
    }
};

TEST(UiChangeTracking, PointerOverUIIsAskedAgainWhenTheUIChangedAfterThePass) {
    struct Case {
        const char* what;
        std::function<void(PadRig&)> change;
        // Expected straight after the change, with no further frame unless the change runs one
        // itself.
        bool over;
    };
    // At (60, 60) the pad covers 110 to 210 and still holds the finger. At (500, 0) it starts at x
    // = 550 and has left. The other box at (120, 120) covers 120 to 220 and takes over, so the
    // question is whether some UI is there, not whether it is the same object. A 60x60 frame ends
    // at 110, short of the finger.
    const Case cases[] = {
        {"nothing", [](PadRig&) {}, true},
        {"deactivated", [](PadRig& r) { r.pad.setActive(false); }, false},
        {"moved away",
         [](PadRig& r) {
             PadRig::place(r.pad, {500, 0});
         },
         false},
        {"nudged, still under the finger",
         [](PadRig& r) {
             PadRig::place(r.pad, {60, 60});
         },
         true},
        {"another box moved over it",
         [](PadRig& r) {
             PadRig::place(r.other, {120, 120});
         },
         true},
        {"moved away as another box moved under the finger",
         [](PadRig& r) {
             PadRig::place(r.pad, {500, 0});
             PadRig::place(r.other, {120, 120});
         },
         true},
        {"its mask shrunk away from the finger",
         [](PadRig& r) {
             r.frame.getComponent<RectTransform>()->setSizeDelta({60, 60});
         },
         false},
        {"nudged and asked about, then masked away",
         [](PadRig& r) {
             PadRig::place(r.pad, {60, 60});
             // Asking here may store an answer for the nudged pad. The mask change that follows
             // must make that answer invalid too.
             EXPECT_TRUE(r.events.isPointerOverUI(0));
             r.frame.getComponent<RectTransform>()->setSizeDelta({60, 60});
         },
         false},
        {"no longer a raycast target",
         [](PadRig& r) { r.pad.getComponent<Image>()->setRaycastTarget(false); }, false},
        {"let through by a group",
         [](PadRig& r) { r.pad.addComponent<CanvasGroup>().setBlocksRaycasts(false); }, false},
        {"group added, then let through",
         [](PadRig& r) {
             CanvasGroup& g = r.canvasObject.addComponent<CanvasGroup>();
             r.tick(); // finger still held: the pass runs again with the group in place
             g.setBlocksRaycasts(false);
         },
         false},
    };
    for (const Case& c : cases) {
        PadRig rig;
        rig.script.press(0, {150, 150});
        rig.tick();
        // Confirms that the pass saw the finger over the pad. Without this, rows that expect false
        // could succeed for the wrong reason.
        ASSERT_TRUE(rig.events.isPointerOverUI(0)) << c.what;
        c.change(rig);
        EXPECT_EQ(rig.events.isPointerOverUI(0), c.over) << c.what;
        // The first call may have stored its result, so a second one checks that what was stored
        // is also right.
        EXPECT_EQ(rig.events.isPointerOverUI(0), c.over) << c.what << ", asked again";
    }
}

// A box under two faded groups: the outer one on a panel, the inner one on the box's parent; a
// panel beside them without a group.
struct GroupRig : UiRig {
    GameObject& panel = box("Panel", {0, 0}, {400, 400}, nullptr, false);
    CanvasGroup& outer = panel.addComponent<CanvasGroup>();
    GameObject& inner = box("Inner", {0, 0}, {400, 400}, &panel.transform(), false);
    CanvasGroup& innerGroup = inner.addComponent<CanvasGroup>();
    GameObject& target = box("Box", {100, 100}, {100, 100}, &inner.transform());
    GameObject& beside = box("Beside", {0, 0}, {400, 400}, nullptr, false);
    GroupRig() {
        // Alphas multiply down the hierarchy, so the box starts at 0.5 * 0.5 = 0.25.
        outer.setAlpha(0.5f);
        innerGroup.setAlpha(0.5f);
    }
};

TEST(UiChangeTracking, GroupEffectOnAGraphicFollowsEveryChangeItDependsOn) {
    struct Case {
        const char* what;
        std::function<void(GroupRig&)> change;
        float alpha;                 // the box's drawn alpha after the change
        bool catches;                // a touch on the box lands on it
        // Rows that leave this out look at the original box; only the copy needs another name.
        const char* graphic = "Box"; // the graphic looked at afterwards
    };
    // A weaker outer group gives 0.2 * 0.5 = 0.1. Ignoring the groups above, or losing either one,
    // leaves a single 0.5. A third group on the box gives 0.125. Beside has no group, so whatever
    // lands there is at 1, including a copy whose original stays at 0.25.
    const Case cases[] = {
        {"nothing", [](GroupRig&) {}, 0.25f, true},
        {"the outer group faded further", [](GroupRig& r) { r.outer.setAlpha(0.2f); }, 0.1f, true},
        {"the inner group lets touches through", [](GroupRig& r) { r.innerGroup.setBlocksRaycasts(false); },
         0.25f, false},
        {"the inner group ignores the ones above",
         [](GroupRig& r) { r.innerGroup.setIgnoreParentGroups(true); }, 0.5f, true},
        {"the outer group disabled", [](GroupRig& r) { r.outer.setEnabled(false); }, 0.5f, true},
        {"the inner group destroyed",
         [](GroupRig& r) {
             r.engine.scene().destroy(r.innerGroup);
             // The destroy takes effect at the end of the frame, so without this tick the group
             // would still count.
             r.tick();
         },
         0.5f, true},
        {"a group added on the box", [](GroupRig& r) { r.target.addComponent<CanvasGroup>().setAlpha(0.5f); },
         0.125f, true},
        {"the box moved beside",
         [](GroupRig& r) { r.target.transform().setParent(&r.beside.transform(), false); }, 1.f, true},
        {"the outer group lets touches through, a frame later",
         [](GroupRig& r) {
             r.outer.setBlocksRaycasts(false);
             // Here a frame passes first, to show that the change is not lost when nobody asks
             // before the next pass.
             r.tick();
         },
         0.25f, false},
        {"a copy made beside",
         [](GroupRig& r) { r.engine.scene().instantiate(r.target, &r.beside.transform()).setName("Copy"); },
         1.f, true, "Copy"},
    };
    for (const Case& c : cases) {
        GroupRig rig;
        rig.tick();
        Image& box = *rig.target.getComponent<Image>();
        // Besides checking the start, these two reads make the box work out its group effect, so a
        // stale result could exist by the time of the change.
        ASSERT_FLOAT_EQ(box.effectiveAlpha(), 0.25f) << c.what;
        ASSERT_TRUE(box.raycast({150, 150})) << c.what;
        c.change(rig);
        // Looked up by name after the change, because the copy does not exist before it.
        const GameObject* looked = rig.engine.scene().find(c.graphic);
        ASSERT_NE(looked, nullptr) << c.what;
        const Image& image = *looked->getComponent<Image>();
        EXPECT_FLOAT_EQ(image.effectiveAlpha(), c.alpha) << c.what;
        // Asks the graphic itself and not the draw list, so list rebuilding plays no part in this
        // result.
        EXPECT_EQ(image.raycast({150, 150}), c.catches) << c.what;
    }
}

// Two branches under the canvas: a masking panel holding a row of boxes (one with a box inside
// it) and a plain panel holding two boxes, on top of a backdrop; every box catches touches.
struct BranchRig : UiRig {
    // The backdrop covers the whole test grid, so a point where a box is wrongly missing shows the
    // backdrop instead.
    GameObject& backdrop = box("Backdrop", {0, 0}, {800, 600});
    GameObject& masked = box("Masked", {50, 50}, {300, 300}, nullptr, false);
    RectMask& mask = masked.addComponent<RectMask>();
    GameObject& row = engine.scene().createObject("Row", &masked.transform());
    GameObject& a = box("A", {0, 0}, {120, 120}, &row.transform());
    GameObject& inner = box("Inner", {10, 10}, {40, 40}, &a.transform());
    // Spans x from 50 + 200 = 250 to 400 while the mask ends at 350, so part of it is clipped from
    // the beginning.
    GameObject& b = box("B", {200, 150}, {150, 150}, &row.transform());
    GameObject& plain = box("Plain", {400, 100}, {300, 300}, nullptr, false);
    GameObject& c = box("C", {0, 0}, {100, 100}, &plain.transform());
    GameObject& d = box("D", {150, 150}, {100, 100}, &plain.transform());
    // The object must have a RectTransform, as the pointer is used unchecked. Row has none and is
    // changed through its transform instead.
    RectTransform& rect(GameObject& o) { return *o.getComponent<RectTransform>(); }
};

// The list kept between changes against one built afresh: the same object hit at every point of a
// grid over the boxes, and after a pass the same clips for the renderer.
void expectSameAsFresh(BranchRig& rig, const std::string& what, bool clipsToo) {
    // Built from the scene as it stands now, with no memory of earlier frames, which makes it the
    // reference.
    UiDrawList fresh;
    fresh.rebuild(rig.engine);
    const UiDrawList& kept = rig.events.drawList();
    // Stops this helper if the counts differ, because the clips below are read by index from both
    // lists. The calling test goes on.
    ASSERT_EQ(kept.graphics().size(), fresh.graphics().size()) << what;
    for (std::size_t i = 0; clipsToo && i < fresh.graphics().size(); ++i)
        EXPECT_EQ(kept.clips()[i], fresh.clips()[i])
            << what << ": clip of " << fresh.graphics()[i]->gameObject().name();
    // Counts mismatches so that at most three are reported. The grid has 81 * 61 = 4941 points,
    // and one wrong rectangle could otherwise flood the output.
    int differing = 0;
    for (float x = 0.f; x <= 800.f; x += 10.f)
        for (float y = 0.f; y <= 600.f; y += 10.f) {
            const Graphic* want = fresh.raycast({x, y});
            const Graphic* got = kept.raycast({x, y});
            // Pointers can be compared because both lists refer to graphics of the same scene. The
            // counter rises only on a mismatch, as the right side of && is skipped otherwise.
            if (want != got && ++differing <= 3)
                ADD_FAILURE() << what << ": at " << x << "," << y << " hit "
                              << (got ? got->gameObject().name() : "nothing") << ", expected "
                              << (want ? want->gameObject().name() : "nothing");
        }
}

TEST(UiChangeTracking, KeptDrawListMatchesAFreshOneAfterLayoutChangesInAnyBranch) {
    struct Case {
        const char* what;
        std::function<void(BranchRig&)> change;
        // When false, the comparison straight after the change is left out and only the ones after
        // a pass are made.
        bool hitsBeforeThePass = true; // a hit test before the next pass sees the change too
    };
    // Moved to (250, 250), B starts at 300 and shows only 50 of its 150 units before the mask's
    // edge at 350. A mask shrunk to 150 ends at 200, which hides B entirely. Scaling the row tests
    // an object that has no rectangle of its own but still moves everything below it.
    const Case cases[] = {
        {"a box inside a box moved",
         [](BranchRig& r) {
             r.rect(r.inner).setAnchoredPosition({60, 60});
         }},
        {"a box moved half out of the mask",
         [](BranchRig& r) {
             r.rect(r.b).setAnchoredPosition({250, 250});
         }},
        {"the mask shrunk",
         [](BranchRig& r) {
             r.rect(r.masked).setSizeDelta({150, 150});
         }},
        {"the mask moved",
         [](BranchRig& r) {
             r.rect(r.masked).setAnchoredPosition({100, 0});
         }},
        {"a plain object between scaled",
         [](BranchRig& r) {
             r.row.transform().setLocalScale({2, 2, 1});
         }},
        {"a box scaled",
         [](BranchRig& r) {
             r.a.transform().setLocalScale({1.5f, 1.5f, 1});
         }},
        {"the other branch moved",
         [](BranchRig& r) {
             r.rect(r.plain).setAnchoredPosition({300, 0});
         }},
        {"both branches changed",
         [](BranchRig& r) {
             r.rect(r.d).setSizeDelta({300, 300});
             r.rect(r.inner).setSizeDelta({100, 100});
         }},
        {"the canvas rescaled",
         [](BranchRig& r) {
             r.canvas.setReferenceResolution({640, 360});
         }},
        {"the screen resized",
         [](BranchRig& r) {
             r.input.setScreenSize({640, 360});
         },
         false},
    };
    for (const Case& c : cases) {
        BranchRig rig;
        rig.tick();
        c.change(rig);
        // Clips are not compared yet, only hits: the renderer's clips are brought up to date by
        // the pass.
        if (c.hitsBeforeThePass)
            expectSameAsFresh(rig, std::string(c.what) + ", before the next pass", false);
        rig.tick();
        expectSameAsFresh(rig, std::string(c.what) + ", after the next pass", true);
        // A second change in another branch once the first one was taken.
        rig.rect(rig.c).setAnchoredPosition({20, 20});
        rig.tick();
        expectSameAsFresh(rig, std::string(c.what) + ", then another box moved", true);
    }
}

// A graphic that counts how often it is asked whether a touch lands on it.
class CountedHit : public Graphic {
public:
    // Counts the question and then gives the normal answer, so the pad behaves like any other
    // graphic.
    bool raycast(glm::vec2 screenPoint) const override {
        ++asks;
        return Graphic::raycast(screenPoint);
    }
    // Mutable because raycast is const and still has to count.
    mutable int asks = 0;
};

// A pad under a held finger, and beside the canvas a world hierarchy (a body with a limb).
struct OutsideRig : UiRig {
    GameObject& pad = box("Pad", {100, 100}, {100, 100}, nullptr, false);
    CountedHit& hit = pad.addComponent<CountedHit>();
    // Created without a parent, so body, limb and other are outside the canvas until a row moves
    // them.
    GameObject& body = engine.scene().createObject("Body");
    GameObject& limb = engine.scene().createObject("Limb", &body.transform());
    GameObject& other = engine.scene().createObject("Other");
    std::uint64_t rebuildsBefore = 0, refreshesBefore = 0;
    // The press and the frame after it get the first list build and the first hit test done before
    // anything is counted.
    OutsideRig() {
        script.press(0, {150, 150});
        tick();
    }
    // Forgets the hit tests and rebuilds so far.
    void settle() {
        // The list's counters only grow, so their present values are stored and compared later.
        // The hit counter belongs to the rig and can simply start again at zero.
        hit.asks = 0;
        rebuildsBefore = events.drawList().builds();
        refreshesBefore = events.drawList().layoutRefreshes();
    }
};

// Full: built again; Layout: only its rectangles brought up to date.
enum class Rebuild { None, Layout, Full };

TEST(UiChangeTracking, OnlyChangesUnderACanvasRebuildTheListOrAskTheHitAgain) {
    struct Case {
        const char* what;
        std::function<void(OutsideRig&)> change;
        Rebuild rebuild; // what the next pass does to the draw list
        // Separate from rebuild, because a change may call for a new hit test without touching the
        // list.
        bool askedAgain; // isPointerOverUI right after the change hit-tests again
    };
    // Changes in the world hierarchy must cost the UI nothing, even when they involve an Image or
    // a CanvasGroup. Under the canvas, adding a graphic or a group means a full build, while
    // moving a rectangle only refreshes the layout. The pad moves by one unit, so it stays under
    // the finger and the answer remains true.
    const Case cases[] = {
        {"nothing", [](OutsideRig&) {}, Rebuild::None, false},
        {"world object created", [](OutsideRig& r) { r.engine.scene().createObject("Shell"); }, Rebuild::None,
         false},
        {"world object deactivated", [](OutsideRig& r) { r.limb.setActive(false); }, Rebuild::None, false},
        {"image added to a world object", [](OutsideRig& r) { r.limb.addComponent<Image>(); }, Rebuild::None,
         false},
        {"world image disabled",
         [](OutsideRig& r) {
             Image& image = r.limb.addComponent<Image>();
             // Takes in the added image first and then resets the counters, so the row measures
             // only the disabling.
             r.tick();
             r.settle();
             image.setEnabled(false);
         },
         Rebuild::None, false},
        {"world object destroyed", [](OutsideRig& r) { r.engine.scene().destroy(r.limb); }, Rebuild::None,
         false},
        {"world object re-parented",
         [](OutsideRig& r) { r.limb.transform().setParent(&r.other.transform()); }, Rebuild::None, false},
        {"world object scaled",
         [](OutsideRig& r) {
             r.body.transform().setLocalScale({2, 2, 2});
         },
         Rebuild::None, false},
        {"world group faded", [](OutsideRig& r) { r.body.addComponent<CanvasGroup>().setAlpha(0.5f); },
         Rebuild::None, false},
        {"image added under the canvas",
         [](OutsideRig& r) {
             r.box("Beside", {600, 100}, {50, 50});
         },
         Rebuild::Full, true},
        {"pad nudged",
         [](OutsideRig& r) {
             r.pad.getComponent<RectTransform>()->setAnchoredPosition({101, 100});
         },
         Rebuild::Layout, true},
        {"world object moved under the canvas",
         [](OutsideRig& r) { r.body.transform().setParent(&r.canvasObject.transform()); }, Rebuild::Full,
         true},
        {"pad faded by a group", [](OutsideRig& r) { r.pad.addComponent<CanvasGroup>().setAlpha(0.5f); },
         Rebuild::Full, true},
        {"group above the pad faded",
         [](OutsideRig& r) {
             CanvasGroup& group = r.canvasObject.addComponent<CanvasGroup>();
             // Adding the group is a change of its own and is absorbed here. What remains is an
             // alpha change on a known group, which leaves the list alone but still has the hit
             // asked again.
             r.tick();
             r.settle();
             group.setAlpha(0.5f);
         },
         Rebuild::None, true},
    };
    for (const Case& c : cases) {
        OutsideRig rig;
        rig.settle();
        c.change(rig);
        EXPECT_TRUE(rig.events.isPointerOverUI(0)) << c.what;
        // Has to be read before the next tick, whose own pass may hit-test the pad and raise the
        // count.
        EXPECT_EQ(rig.hit.asks > 0, c.askedAgain) << c.what;
        rig.tick();
        const UiDrawList& list = rig.events.drawList();
        // Builds are checked first, so a pass that raises both counters counts as full.
        const Rebuild done = list.builds() > rig.rebuildsBefore             ? Rebuild::Full
                             : list.layoutRefreshes() > rig.refreshesBefore ? Rebuild::Layout
                                                                            : Rebuild::None;
        EXPECT_EQ(done, c.rebuild) << c.what;
        // The finger stays over the pad in every row, so skipping work must never change the
        // answer.
        EXPECT_TRUE(rig.events.isPointerOverUI(0)) << c.what << ", a frame later";
    }
}

} // namespace
} // namespace strike::test
