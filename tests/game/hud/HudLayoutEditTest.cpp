// The layout editor's working state: moves, resizes and pinches kept or refused with the reason,
// Save, Cancel and Reset, and the saved edit arranging the next mission's HUD.

#include "scenes/hud/HudLayoutEdit.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "scenes/hud/HudPlacement.h"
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
    ASSERT_TRUE(again.move("jump", {0.f, 300.f}));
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

} // namespace
} // namespace strike::test
