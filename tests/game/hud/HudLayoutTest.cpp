// The player's HUD layout: its round trip through the profile into a mission's HUD, the fall-back
// of a damaged or stale stored value per control, the refusals of overlapping and off-screen
// layouts, and a saved layout winning over left-handed play for the controls it places while the
// rest of the HUD stays laid out for the left hand. A layout is judged on every screen shape from
// 4:3 to 21:9, and the HUD builder judges it again on the screen the mission runs on.

#include "scenes/hud/HudLayout.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/hud/HudPlacement.h"
#include "scenes/hud/HudScreenShape.h"
#include "tests/game/hud/HudRig.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Screen rectangle of a HUD object, in pixels of a 1280x720 screen (y up from the bottom).
Rect rectOf(HudRig& rig, const std::string& path) {
    return rig.widget(path).getComponent<RectTransform>()->screenRect();
}

bool overlapping(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

HudLayout twoMoved() {
    HudLayout layout;
    layout.places["fire"] = {{0.5f, 0.f}, {0.f, 100.f}, {140.f, 120.f}};      // bottom middle
    layout.places["joystick"] = {{0.f, 0.f}, {130.f, 125.f}, {200.f, 200.f}}; // larger
    return layout;
}

TEST(HudLayout, ALayoutSurvivesTheProfileAndTheMissionsHudPutsEachControlWhereItSays) {
    const HudLayout saved = twoMoved();
    HudRig rig([&](PreferenceStore& p) { saved.store(p); });
    EXPECT_EQ(HudLayout::read(*rig.store).places, saved.places);
    rig.ui.hudParent->setActive(true);
    const Rect fire = rectOf(rig, "HUD/FireButton");
    EXPECT_NEAR(fire.min.x, 640.f - 70.f, 0.01f);
    EXPECT_NEAR(fire.size.x, 140.f, 0.01f);
    EXPECT_NEAR(fire.size.y, 120.f, 0.01f);
    // The automatic-fire twin stands in the fire button's place.
    EXPECT_NEAR(rectOf(rig, "HUD/AutoFireButton").min.x, fire.min.x, 0.01f);
    EXPECT_NEAR(rectOf(rig, "HUD/Joystick").min.x, 130.f - 100.f, 0.01f);
    EXPECT_NEAR(rectOf(rig, "HUD/Joystick").size.x, 200.f, 0.01f);
    EXPECT_NEAR(rectOf(rig, "HUD/Joystick").min.y, 125.f - 100.f,
                0.01f); // screen y counts up from the bottom

    // An empty layout is the default: the key goes away.
    HudLayout{}.store(*rig.store);
    EXPECT_FALSE(rig.store->hasKey("hudLayout"));
}

TEST(HudLayout, ADamagedOrStaleValueFallsBackPerControlWithOneLogLineEach) {
    const std::string good = R"("aim": {"anchor": [1, 0], "offset": [-600, 300], "size": [90, 90]})";
    struct Case {
        const char* name;
        std::string stored;
        bool aimKept;      // the good control's place is used
        std::size_t lines; // warnings about the stored layout
    } const cases[] = {
        {"not JSON", "{aim: left", false, 1},
        {"a list", "[1, 2]", false, 1},
        {"an unknown control",
         "{" + good + R"(, "minimap": {"anchor": [0, 0], "offset": [80, 80], "size": [90, 90]}})", true, 1},
        {"a control off the screen",
         "{" + good + R"(, "fire": {"anchor": [1, 0], "offset": [100, 100], "size": [150, 150]}})", true, 1},
        {"a size too small to press",
         "{" + good + R"(, "fire": {"anchor": [1, 0], "offset": [-100, 100], "size": [10, 10]}})", true, 1},
        {"a field of the wrong kind",
         "{" + good + R"(, "fire": {"anchor": "bottom", "offset": [0, 0], "size": [90, 90]}})", true, 1},
        {"an anchor outside the screen",
         "{" + good + R"(, "fire": {"anchor": [2, 0], "offset": [0, 0], "size": [90, 90]}})", true, 1},
        {"all good", "{" + good + "}", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudRig defaults;
        defaults.ui.hudParent->setActive(true);
        Log::clear();
        HudRig rig([&](PreferenceStore& p) { p.setString("hudLayout", c.stored); });
        EXPECT_EQ(Log::count("HudLayout: stored"), c.lines);
        rig.ui.hudParent->setActive(true);
        const Rect aim = rectOf(rig, "HUD/AimButton");
        EXPECT_EQ(std::abs(aim.min.x - (1280.f - 600.f - 45.f)) < 0.01f, c.aimKept);
        // Every control the value does not place well stands where the default has it.
        for (const char* path : {"HUD/FireButton", "HUD/Joystick", "HUD/ReloadButton"}) {
            EXPECT_NEAR(rectOf(rig, path).min.x, rectOf(defaults, path).min.x, 0.01f) << path;
            EXPECT_NEAR(rectOf(rig, path).min.y, rectOf(defaults, path).min.y, 0.01f) << path;
        }
    }
    // A value that is not a string at all.
    Log::clear();
    HudRig rig([](PreferenceStore& p) { p.setInt("hudLayout", 3); });
    EXPECT_EQ(Log::count("HudLayout: stored"), 1u);
}

TEST(HudLayout, OverlappingAndOffScreenLayoutsAreRefusedWithTheReason) {
    HudRig rig;
    const auto defaults = hud::controlPlaces(*rig.ui.hudParent);
    ASSERT_EQ(defaults.size(), HudLayout::controls().size());
    EXPECT_EQ(HudLayout{}.refusal(defaults), std::nullopt) << "the default layout is acceptable";
    struct Case {
        const char* name;
        std::string control;
        HudControlPlace place;
        std::optional<std::string> reason;
    } const cases[] = {
        {"moved to free space", "fire", {{0.5f, 0.f}, {0.f, 100.f}, {140.f, 120.f}}, std::nullopt},
        {"onto the aim button", "fire", defaults.at("aim"), "aim would overlap fire"},
        {"grown over the fire button",
         "aim",
         {defaults.at("aim").anchor, defaults.at("aim").offset, {190.f, 90.f}},
         "aim would overlap fire"},
        {"past the right edge",
         "reload",
         {{1.f, 0.f}, {10.f, 100.f}, {90.f, 90.f}},
         "reload would be off the screen"},
        {"below the bottom edge",
         "joystick",
         {{0.f, 0.f}, {125.f, 20.f}, {190.f, 190.f}},
         "joystick would be off the screen"},
        {"too small", "walk", {{0.f, 0.f}, {285.f, 50.f}, {30.f, 30.f}}, "walk would be too small to press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudLayout layout;
        layout.places[c.control] = c.place;
        EXPECT_EQ(layout.refusal(defaults), c.reason);
    }
    // The builder keeps the default for a layout it cannot use, and says why.
    HudLayout overlapping;
    overlapping.places["fire"] = defaults.at("aim");
    Log::clear();
    HudRig refused([&](PreferenceStore& p) { overlapping.store(p); });
    EXPECT_EQ(Log::count("cannot be used (aim would overlap fire)"), 1u);
    EXPECT_EQ(hud::controlPlaces(*refused.ui.hudParent), defaults);
    // Nor may a control cover one of the HUD's fixed widgets.
    HudLayout overPause;
    overPause.places["jump"] = {{1.f, 1.f}, {-55.f, -45.f}, {60.f, 60.f}};
    Log::clear();
    HudRig covering([&](PreferenceStore& p) { overPause.store(p); });
    EXPECT_EQ(Log::count("cannot be used (jump would overlap pause)"), 1u);
    EXPECT_EQ(hud::controlPlaces(*covering.ui.hudParent), defaults);
}

TEST(HudLayout, ASavedLayoutWinsOverLeftHandedPlayForTheControlsItPlaces) {
    HudRig left([](PreferenceStore& p) { p.setInt("hudLeftHanded", 1); });
    left.ui.hudParent->setActive(true);
    HudLayout fireMoved;
    fireMoved.places["fire"] = twoMoved().places.at("fire");
    HudRig rig([&](PreferenceStore& p) {
        p.setInt("hudLeftHanded", 1);
        fireMoved.store(p);
    });
    rig.ui.hudParent->setActive(true);
    EXPECT_NEAR(rectOf(rig, "HUD/FireButton").min.x, 640.f - 70.f, 0.01f);
    // The rest of the HUD stays laid out for the left hand: the controls the layout leaves alone,
    // the aiming area, the fixed buttons, the readouts and the hint offer.
    for (const char* path :
         {"HUD/AimButton", "HUD/WalkButton", "HUD/GrenadeButton", "HUD/AimArea", "HUD/PauseButton",
          "HUD/AutoShootSwitch", "HUD/Health", "HUD/Objective", "HintMenu/HintButton"})
        EXPECT_NEAR(rectOf(rig, path).min.x, rectOf(left, path).min.x, 0.01f) << path;
}

// A left-handed player's saved arrangement (the editor stores every control) with the rest of the
// HUD, the objective line and the timer showing: nothing overlaps, on a 16:9 and a 20:9 screen.
TEST(HudLayout, ALeftHandedHudWithASavedLayoutOverlapsNothing) {
    for (glm::vec2 screen : {glm::vec2(1280.f, 720.f), glm::vec2(2400.f, 1080.f)}) {
        HudRig left([](PreferenceStore& p) { p.setInt("hudLeftHanded", 1); }, screen);
        HudLayout arranged{hud::controlPlaces(*left.ui.hudParent)};
        arranged.places["jump"].offset.y += 40.f;
        HudRig rig(
            [&](PreferenceStore& p) {
                p.setInt("hudLeftHanded", 1);
                arranged.store(p);
            },
            screen);
        rig.ui.hudParent->setActive(true);
        rig.ui.showObjective("Reach the bunker");
        rig.ui.timerObj->setActive(true);
        std::vector<Button*> buttons;
        rig.ui.hudParent->getComponentsInChildren(buttons);
        std::vector<std::pair<std::string, Rect>> rects;
        for (Button* b : buttons)
            rects.emplace_back(b->gameObject().name(), b->getComponent<RectTransform>()->screenRect());
        for (const char* path :
             {"HUD/Joystick", "HUD/Health", "HUD/EnemiesLeft", "HUD/Ammo", "HUD/Objective", "HUD/Timer"})
            rects.emplace_back(path, rectOf(rig, path));
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& a = rects[i].second;
                const Rect& b = rects[j].second;
                const bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y ||
                                   b.max().y <= a.min.y;
                EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
            }
    }
}

// Controls keep their distances from the edges they are anchored to, so two anchored to
// different edges come together or apart as the screen's shape changes: each layout here fits a
// 16:9 screen, and placed on the HUD of another screen it overlaps a widget or leaves the screen.
TEST(HudLayout, ALayoutThatFitsA16By9ScreenIsJudgedOnEveryShapeFrom4By3To21By9) {
    HudRig reference;
    const auto defaults = hud::controlPlaces(*reference.ui.hudParent);
    const auto fixed = hud::fixedPlaces(*reference.ui.hudParent);
    struct Case {
        const char* name;
        std::string control;
        std::string object;
        HudControlPlace place;
        glm::vec2 screen;  // one it breaks on
        std::string meets; // the widget it then overlaps; empty: it leaves the screen
        std::string reason;
    } const cases[] = {
        {"jump raised at the bottom right, on a 20:9 phone",
         "jump",
         "JumpButton",
         {{1.f, 0.f}, {-235.f, 455.f}, {90.f, 90.f}},
         {2400.f, 1080.f},
         "NextGrenadeButton",
         "jump would overlap next grenade on 19.5:9 to 21:9 screens"},
        {"reload right of the bottom middle, on a 4:3 tablet",
         "reload",
         "ReloadButton",
         {{0.5f, 0.f}, {560.f, 300.f}, {90.f, 90.f}},
         {1024.f, 768.f},
         "",
         "reload would be off the screen on 4:3 screens"},
        // Only between two of the named shapes (a check of the named shapes alone misses it).
        {"walk right of the middle, on a 1.86:1 screen",
         "walk",
         "WalkButton",
         {{0.5f, 0.5f}, {340.f, -127.5f}, {100.f, 60.f}},
         {2010.f, 1080.f},
         "JumpButton",
         "walk would overlap jump on screens between 16:9 and 18:9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudLayout layout;
        layout.places[c.control] = c.place;
        EXPECT_EQ(layout.refusal(defaults, fixed), std::nullopt) << "it fits 1280x720";
        EXPECT_EQ(layout.refusalOnEveryShape(defaults, fixed, HudLayout::kReference), c.reason);

        HudRig other(nullptr, c.screen);
        other.ui.hudParent->setActive(true);
        hud::placeControls(*other.ui.hudParent, layout);
        const Rect moved = rectOf(other, "HUD/" + c.object);
        if (c.meets.empty())
            EXPECT_GT(moved.max().x, c.screen.x) << "past the right edge";
        else
            EXPECT_TRUE(overlapping(moved, rectOf(other, "HUD/" + c.meets))) << c.meets;

        // The mission's HUD on that screen keeps the default, with one line saying why.
        Log::clear();
        HudRig built([&](PreferenceStore& p) { layout.store(p); }, c.screen);
        EXPECT_EQ(Log::count("cannot be used"), 1u);
        EXPECT_EQ(hud::controlPlaces(*built.ui.hudParent), defaults);
    }
    // On the shapes either side of that last gap the walk button is clear of the jump button.
    HudLayout walk;
    walk.places["walk"] = cases[2].place;
    for (glm::vec2 screen : {glm::vec2(1280.f, 720.f), glm::vec2(2160.f, 1080.f)}) {
        HudRig rig(nullptr, screen);
        rig.ui.hudParent->setActive(true);
        hud::placeControls(*rig.ui.hudParent, walk);
        EXPECT_FALSE(overlapping(rectOf(rig, "HUD/WalkButton"), rectOf(rig, "HUD/JumpButton"))) << screen.x;
    }
}

// The builder judges a stored layout (as profiles hold it) on the screen the mission runs on, whose
// HUD canvas is the one HudScreenShape gives for its shape. What the HUD's own default places do
// on a screen is not held against a layout: on 4:3 the default gun switch reaches the timer's
// place, and a layout that moves only the walk button is still used there.
TEST(HudLayout, TheHudBuilderJudgesAStoredLayoutOnTheScreenTheMissionRunsOn) {
    const std::string raisedJump = R"({"jump":{"anchor":[1,0],"offset":[-235,455],"size":[90,90]}})";
    const std::string lowWalk = R"({"walk":{"anchor":[0,0],"offset":[285,45],"size":[100,60]}})";
    struct Case {
        std::string stored;
        std::string control;
        glm::vec2 screen;
        bool used;
    } const cases[] = {
        {raisedJump, "jump", {1280.f, 720.f}, true},   {raisedJump, "jump", {1024.f, 768.f}, true},
        {raisedJump, "jump", {2400.f, 1080.f}, false}, {raisedJump, "jump", {2520.f, 1080.f}, false},
        {lowWalk, "walk", {1024.f, 768.f}, true},      {lowWalk, "walk", {2520.f, 1080.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control + " at " + std::to_string(int(c.screen.x)) + "x" +
                     std::to_string(int(c.screen.y)));
        Log::clear();
        HudRig rig([&](PreferenceStore& p) { p.setString("hudLayout", c.stored); }, c.screen);
        const glm::vec2 canvas = hud::canvasOf(*rig.ui.hudParent);
        const glm::vec2 shape = HudScreenShape::canvasFor(c.screen.x / c.screen.y);
        EXPECT_NEAR(canvas.x, shape.x, 0.05f);
        EXPECT_NEAR(canvas.y, shape.y, 0.05f);
        const HudControlPlace stored = HudLayout::fromJson(c.stored).places.at(c.control);
        EXPECT_EQ(hud::controlPlaces(*rig.ui.hudParent).at(c.control) == stored, c.used);
        EXPECT_EQ(Log::count("cannot be used (jump would overlap next grenade) on this screen's shape"),
                  c.used ? 0u : 1u);
    }
}

} // namespace
} // namespace strike::test
