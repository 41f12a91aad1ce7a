// The gameplay scene as the builder makes it and the mission controller starts it: which level
// plays, where the player stands, which gun the kit draws, what the HUD shows, and what happens
// with choices the scene cannot play or content that cannot be read.

#include "MissionRig.h"

#include "gameplay/MobleInputController.h"
#include "platform/app/Application.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/nav/NavMesh.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/QuietLog.h"

#include <filesystem>
#include <optional>

namespace strike::test {
namespace {

TEST(GamePlayScene, ChosenLevelIsTheOnlyActiveOneAndThePlayerStandsAtItsStart) {
    struct Case {
        int selected;
        glm::vec3 start;
        float yaw;
    };
    const Case cases[] = {
        {1, {0.f, 0.f, 0.f}, 0.f}, {2, {5.f, 0.f, -5.f}, 90.f}, {3, {-6.f, 0.f, 4.f}, 180.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        MissionRig rig([&](PreferenceStore& p) { p.setInt("SelectedLevel", c.selected); });
        rig.tick(3);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(rig.object("Level " + std::to_string(n)).activeSelf(), n == c.selected) << n;
        EXPECT_EQ(&rig.level().gameObject(), &rig.object("Level " + std::to_string(c.selected)));
        EXPECT_EQ(LevelController::instance.get(), &rig.level());
        EXPECT_EQ(rig.level().gc.get(), &rig.gc());

        const Transform& player = rig.object("Player").transform();
        EXPECT_NEAR(player.position().x, c.start.x, 1e-3f);
        EXPECT_NEAR(player.position().z, c.start.z, 1e-3f);
        EXPECT_NEAR(player.position().y, c.start.y, 0.3f); // on the baked floor
        EXPECT_NEAR(math::deltaAngle(player.eulerAngles().y, c.yaw), 0.f, 0.01f);
        EXPECT_EQ(MissionRig::text(rig.ui().missionDetailText),
                  "Briefing of level " + std::to_string(c.selected));
    }
}

TEST(GamePlayScene, SelectedWeaponIsTheKitsFirstWeaponAndTheHudShowsItsRounds) {
    MissionRig rig([](PreferenceStore& p) { p.setInt("selectedWeapon", 2); });
    EXPECT_EQ(rig.gc().mainGunIndex(), 2);
    EXPECT_EQ(rig.gc().weaponRack->firstWeapon, 3);
    rig.run(1.f);
    const KitWeaponRack& rack = *rig.gc().weaponRack;
    ASSERT_NE(rack.currentWeapon(), nullptr);
    EXPECT_EQ(rack.currentWeapon()->weaponNumber, 3);
    EXPECT_EQ(MissionRig::text(rig.ui().ammoText), "8/8");

    // The HUD follows the magazine of the gun in hand.
    rig.gc().weapons[2]->bulletsLeft = 5;
    rig.gc().weapons[0]->bulletsLeft = 3;
    rig.gc().weaponRack->startSelectWeapon(1);
    rig.run(1.f);
    EXPECT_EQ(rack.currentWeapon()->weaponNumber, 1);
    EXPECT_EQ(MissionRig::text(rig.ui().ammoText),
              "3/" + std::to_string(rig.gc().weapons[0]->bulletsPerClip));
    rig.gc().weaponRack->startSelectWeapon(3);
    rig.run(1.f);
    EXPECT_EQ(MissionRig::text(rig.ui().ammoText), "5/8");
}

TEST(GamePlayScene, ChoicesOutsideTheListsPlayTheFirstOneWithOneLogLine) {
    struct Case {
        const char* key;
        std::optional<int> stored; // nullopt: the key is absent
        const char* logged;        // fragment of the one line, or null: no line
    };
    const Case cases[] = {
        {"SelectedLevel", std::nullopt, "\"SelectedLevel\" 0 is outside levels 1..3"},
        {"SelectedLevel", 0, "\"SelectedLevel\" 0 is outside levels 1..3"},
        {"SelectedLevel", 99, "\"SelectedLevel\" 99 is outside levels 1..3"},
        {"SelectedLevel", 1, nullptr},
        {"selectedWeapon", -1, "\"selectedWeapon\" -1 is outside the 4 weapons"},
        {"selectedWeapon", 99, "\"selectedWeapon\" 99 is outside the 4 weapons"},
        {"selectedWeapon", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? std::to_string(*c.stored) : "absent"));
        MissionRig rig([&](PreferenceStore& p) {
            p.setInt(c.key == std::string("SelectedLevel") ? "selectedWeapon" : "SelectedLevel", 1);
            if (c.stored) p.setInt(c.key, *c.stored);
        });
        rig.run(0.5f);
        EXPECT_EQ(Log::count("is outside"), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(Log::count(c.logged), 1u);
        }
        const bool fellBack = c.logged != nullptr;
        if (std::string(c.key) == "SelectedLevel") {
            EXPECT_TRUE(rig.object("Level 1").activeSelf());
            EXPECT_FALSE(rig.object("Level 2").activeSelf());
        } else {
            const int expected = fellBack ? 0 : *c.stored;
            EXPECT_EQ(rig.gc().mainGunIndex(), expected);
            ASSERT_NE(rig.gc().weaponRack->currentWeapon(), nullptr);
            EXPECT_EQ(rig.gc().weaponRack->currentWeapon()->weaponNumber, expected + 1);
        }
    }
}

// The mission's HUD follows "hudLeftHanded": 1 puts the fire button left of the screen's middle
// and the joystick right of it; a damaged value plays right-handed, saying so once.
TEST(GamePlayScene, AProfileChoosingLeftHandedPlayMirrorsTheMissionsHud) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        bool mirrored;
        std::size_t logged;
    };
    const Case cases[] = {
        {"absent", [](PreferenceStore&) {}, false, 0},
        {"right-handed", [](PreferenceStore& p) { p.setInt("hudLeftHanded", 0); }, false, 0},
        {"left-handed", [](PreferenceStore& p) { p.setInt("hudLeftHanded", 1); }, true, 0},
        {"damaged", [](PreferenceStore& p) { p.setString("hudLeftHanded", "left"); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionRig rig(c.store);
        rig.run(0.5f);
        EXPECT_EQ(Log::count("'hudLeftHanded'"), c.logged);
        const GameObject* fire = rig.gc().shootBtn.get();
        ASSERT_NE(fire, nullptr);
        ASSERT_NE(rig.gc().input.get(), nullptr);
        const TouchJoystick* stick = rig.gc().input->walker.get();
        ASSERT_NE(stick, nullptr);
        const auto centreX = [](const Component& c) {
            const Rect r = c.getComponent<RectTransform>()->screenRect();
            return r.min.x + r.size.x * 0.5f;
        };
        const float middle = 640.f; // the rig's 1280-wide screen
        EXPECT_EQ(centreX(*fire->getComponent<RectTransform>()) < middle, c.mirrored);
        EXPECT_EQ(centreX(*stick) > middle, c.mirrored);
    }
}

TEST(GamePlayScene, BackgroundLoadBuildsOverSeveralFramesAndBakesThePlayedLevel) {
    MissionRig rig;
    auto progress = rig.scenes.loadSceneAsync("GamePlay");
    ASSERT_NE(progress, nullptr);
    std::vector<float> seen;
    for (int frame = 0; frame < 30 && !progress->isDone; ++frame) {
        rig.tick();
        seen.push_back(progress->progress);
    }
    ASSERT_TRUE(progress->isDone);
    // The builder, then the player, the level geometry, the navigation bake and the HUD, each in
    // its own frame; the bar moves at every one of them.
    EXPECT_EQ(seen.size(), 5u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_LT(seen.front(), 0.5f);
    const NavMesh* mesh = rig.engine.scene().findService<NavMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->empty());
    ASSERT_NE(GameController::instance.get(), nullptr);
    EXPECT_EQ(&GameController::instance->scene(), &rig.engine.scene());
}

TEST(GamePlayScene, UnreadableContentEndsTheRunWithTheReason) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "strikeops-no-content";
    std::filesystem::create_directories(empty);
    QuietLog quiet;
    auto store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore(store.get());
    {
        Engine engine;
        SceneManager& scenes = engine.addService<SceneManager>(engine);
        setGamePlayContentDirectory(empty);
        scenes.registerScene(2, "GamePlay", [](SceneLoader& l) { buildGamePlayScene(l); });
        ASSERT_TRUE(scenes.loadSceneNow("GamePlay"));
        engine.tick(kStep);
        EXPECT_TRUE(engine.quitRequested());
        // The folder is read once per run; the line that ends it names the folder and a reason.
        EXPECT_TRUE(Log::contains("GamePlay: the content in " + empty.string() + " has"));
        EXPECT_TRUE(Log::contains("file not found"));
        EXPECT_EQ(engine.scene().findObjectOfType<GameController>(), nullptr);
        EXPECT_EQ(store->getInt("default", 0), 1); // first-run defaults still written
    }
    Application::resetQuit();
    std::filesystem::remove_all(empty);
}

} // namespace
} // namespace strike::test
