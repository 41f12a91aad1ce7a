// The layout editor's working state: moves, resizes and pinches kept or refused with the reason,
// Save, Cancel and Reset, and the saved edit arranging the next mission's HUD.

#include "scenes/hud/HudLayoutEdit.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "scenes/hud/HudPlacement.h"
#include "scenes/hud/HudScreenShape.h"
#include "tests/game/hud/HudRig.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

std::map<std::string, HudControlPlace> defaultPlaces() {
    HudRig rig;
    return hud::controlPlaces(*rig.ui.hudParent);
}

TEST(HudLayoutEdit, ChangesAreKeptOnlyWhileTheLayoutStaysUsableAndARefusalSaysWhy) {
    const auto defaults = defaultPlaces();
    struct Step {
        const char* name;
        std::function<bool(HudLayoutEdit&)> change;
        bool kept;
        std::string reason;
    } const steps[] = {
        {"drag fire to the bottom middle",
         [](HudLayoutEdit& e) {
             return e.move("fire", {-540.f, 0.f});
         },
         true, ""},
        {"drag it onto the joystick",
         [](HudLayoutEdit& e) {
             return e.move("fire", {-440.f, 0.f});
         },
         false, "fire would overlap joystick"},
        {"drag it past the bottom edge",
         [](HudLayoutEdit& e) {
             return e.move("fire", {0.f, -90.f});
         },
         false, "fire would be off the screen"},
        {"grow it with the handle",
         [](HudLayoutEdit& e) {
             return e.resize("fire", {20.f, 20.f});
         },
         true, ""},
        {"pinch it smaller than a thumb", [](HudLayoutEdit& e) { return e.pinch("fire", 0.2f); }, false,
         "fire would be too small to press"},
        {"pinch it a little larger", [](HudLayoutEdit& e) { return e.pinch("fire", 1.1f); }, true, ""},
        {"a control that is not there",
         [](HudLayoutEdit& e) {
             return e.move("radar", {1.f, 0.f});
         },
         false, "no control named radar"},
    };
    HudLayoutEdit edit(defaults, {});
    HudControlPlace expected = defaults.at("fire");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const HudControlPlace before = edit.places().at("fire");
        EXPECT_EQ(s.change(edit), s.kept);
        EXPECT_EQ(edit.refusal(), s.reason);
        if (!s.kept) {
            EXPECT_EQ(edit.places().at("fire"), before) << "a refused change leaves the control";
        }
    }
    expected.offset.x -= 540.f;
    expected.size = (expected.size + glm::vec2(20.f)) * 1.1f;
    EXPECT_EQ(edit.places().at("fire").offset, expected.offset);
    EXPECT_NEAR(edit.places().at("fire").size.x, expected.size.x, 1e-3f);
}

TEST(HudLayoutEdit, SaveStoresTheArrangementCancelGivesBackTheSavedOneAndResetTheDefault) {
    const auto defaults = defaultPlaces();
    auto prefs = PreferenceStore::inMemory();
    HudLayoutEdit edit(defaults, HudLayout::read(*prefs));
    ASSERT_TRUE(edit.move("fire", {-540.f, 0.f}));
    edit.save(*prefs);
    ASSERT_TRUE(prefs->hasKey("hudLayout"));
    const HudLayout saved = HudLayout::read(*prefs);
    EXPECT_EQ(saved.places, edit.places()) << "a whole layout, every control in it";

    ASSERT_TRUE(edit.move("aim", {-100.f, 200.f}));
    edit.cancel();
    EXPECT_EQ(edit.places(), saved.places);

    edit.reset();
    EXPECT_EQ(edit.places(), defaults);
    edit.save(*prefs);
    EXPECT_FALSE(prefs->hasKey("hudLayout")) << "the default layout needs no key";

    // The saved edit arranges the next mission's HUD.
    HudLayoutEdit again(defaults, {});
    ASSERT_TRUE(again.move("jump", {0.f, 150.f}));
    HudRig mission([&](PreferenceStore& p) { again.save(p); });
    EXPECT_EQ(hud::controlPlaces(*mission.ui.hudParent), again.places());
}

TEST(HudLayoutEdit, ASavedLayoutTheHudCannotUseOpensAsTheDefault) {
    const auto defaults = defaultPlaces();
    HudLayout overlapping;
    overlapping.places["fire"] = defaults.at("aim");
    HudLayoutEdit edit(defaults, overlapping);
    EXPECT_EQ(edit.places(), defaults);
}

// A change is judged on the screen it is made on and on every shape from 4:3 to 21:9; a layout
// saved when only its own screen was judged opens as the HUD shows it there, does not block changes
// elsewhere, and its broken control is judged when it is moved.
TEST(HudLayoutEdit, AChangeMustHoldOnTheScreenItIsMadeOnAndOnEveryOtherShape) {
    HudRig rig;
    const auto defaults = hud::controlPlaces(*rig.ui.hudParent);
    const auto fixed = hud::fixedPlaces(*rig.ui.hudParent);
    const std::string raised = "jump would overlap next grenade on 19.5:9 to 21:9 screens";
    HudLayoutEdit wide(defaults, {}, fixed);
    EXPECT_FALSE(wide.move("jump", {0.f, 300.f}));
    EXPECT_EQ(wide.refusal(), raised);
    EXPECT_EQ(wide.places().at("jump"), defaults.at("jump"));
    EXPECT_TRUE(wide.move("jump", {0.f, 150.f}));
    HudLayoutEdit unsized(defaults, {}, fixed, glm::vec2(0.f)); // a screen not laid out yet
    EXPECT_TRUE(unsized.move("jump", {0.f, 150.f})) << "judged as on the reference screen";

    // Made on a 4:3 tablet, its own screen is the one in hand: no shape is named.
    const HudControlPlace farRight{{0.5f, 0.f}, {560.f, 300.f}, {90.f, 90.f}};
    HudLayoutEdit tablet(defaults, {}, fixed, HudScreenShape::canvasFor(4.f / 3.f));
    EXPECT_FALSE(tablet.place("reload", farRight));
    EXPECT_EQ(tablet.refusal(), "reload would be off the screen");
    HudLayoutEdit phone(defaults, {}, fixed);
    EXPECT_FALSE(phone.place("reload", farRight));
    EXPECT_EQ(phone.refusal(), "reload would be off the screen on 4:3 screens");

    HudLayout old;
    old.places["jump"] = {{1.f, 0.f}, {-235.f, 455.f}, {90.f, 90.f}};
    HudLayoutEdit reopened(defaults, old, fixed);
    EXPECT_EQ(reopened.places().at("jump"), old.places.at("jump")) << "as the HUD shows it here";
    EXPECT_TRUE(reopened.move("fire", {-540.f, 0.f})) << "a change elsewhere is not blocked";
    EXPECT_FALSE(reopened.move("jump", {0.f, 10.f}));
    EXPECT_EQ(reopened.refusal(), "jump would overlap next grenade on 18:9 to 21:9 screens");
    EXPECT_TRUE(reopened.move("jump", {0.f, -150.f})) << "and mended";
}

} // namespace
} // namespace strike::test
