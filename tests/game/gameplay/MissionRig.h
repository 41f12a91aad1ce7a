#pragma once
// A gameplay scene built by the real builder from a small content made in code, in an engine
// with an in-memory profile, driven with a fixed step.
//
// The fixture content: three levels on a 30 x 30 floor.
//   level 1: start (0, 0, 0) facing +z, 12 kills; two trigger zones straight ahead of the start:
//            "Range" (playerEnterInRange, once) at z 4 and "Fire" (takePlayerDamage 150, every
//            time) at z 9; a 3 s mission-start timer calling showHintMenu
//   level 2: start (5, 0, -5) yaw 90, 10 kills; three walk points
//   level 3: start (-6, 0, 4) yaw 180, 5 kills
// Four guns (magazines 12, 30, 8 and 5) and the two grenades.

#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "scenes/content/GameContent.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace strike::test {

constexpr float kStep = kFixedStep;

inline LevelRecord fixtureLevel(int number, glm::vec3 start, float yaw, int kills) {
    LevelRecord level;
    level.number = number;
    level.name = "Level " + std::to_string(number);
    level.missionDetails = "Briefing of level " + std::to_string(number);
    level.hintText = "Hint of level " + std::to_string(number);
    level.totalEnemiesCount = kills;
    level.startPosition = start;
    level.startRotation = {0.f, yaw, 0.f};
    GeometryRecord floor;
    floor.name = "Floor";
    floor.center = {0.f, -0.5f, 0.f};
    floor.size = {30.f, 1.f, 30.f};
    floor.walkable = true;
    GeometryRecord wall;
    wall.name = "Wall";
    wall.center = {0.f, 1.5f, 14.f};
    wall.size = {30.f, 3.f, 1.f};
    level.geometry = {floor, wall};
    return level;
}

inline GameContent fixtureContent() {
    GameContent content;
    LevelRecord one = fixtureLevel(1, {0.f, 0.f, 0.f}, 0.f, 12);
    TriggerRecord range;
    range.name = "Range";
    range.center = {0.f, 1.f, 4.f};
    range.size = {6.f, 2.f, 1.f};
    range.operation = "playerEnterInRange";
    TriggerRecord fire;
    fire.name = "Fire";
    fire.center = {0.f, 1.f, 9.f};
    fire.size = {6.f, 2.f, 1.f};
    fire.operation = "takePlayerDamage";
    fire.argument = 150;
    fire.once = false;
    one.triggers = {range, fire};
    TimerRecord hint;
    hint.operation = "showHintMenu";
    hint.seconds = 3.f;
    hint.startsWhen = TimerRecord::Start::MissionStart;
    one.timers = {hint};

    LevelRecord two = fixtureLevel(2, {5.f, 0.f, -5.f}, 90.f, 10);
    two.walkPoints = {{{5.f, 0.f, 0.f}, 0.f, 2}, {{0.f, 0.f, 5.f}, 0.f, 3}, {{-5.f, 0.f, 5.f}, 0.f, 1}};
    content.levels = {one, two, fixtureLevel(3, {-6.f, 0.f, 4.f}, 180.f, 5)};

    const int magazines[] = {12, 30, 8, 5};
    for (int i = 0; i < 4; ++i) {
        WeaponRecord w;
        w.weaponName = "Gun " + std::to_string(i);
        w.weaponIndex = i;
        w.kitNumber = i + 1;
        w.kit.magazine = magazines[i];
        w.kit.roundsPerReload = magazines[i];
        w.kit.reserve = 60;
        w.kit.fireRate = 5.f;
        w.kit.damage = 20.f;
        w.kit.range = 50.f;
        content.weapons.push_back(w);
    }
    GrenadeRecord frag;
    frag.name = "Grenade";
    frag.damage = 100.f;
    GrenadeRecord flash;
    flash.name = "Flash";
    flash.kind = GrenadeRecord::Kind::Flash;
    flash.blindTime = 3.f;
    content.grenades = {frag, flash};
    return content;
}

struct MissionRig {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine;
    SceneManager& scenes;

    // `profile` runs on the profile (past its first run) before the scene is built.
    explicit MissionRig(const std::function<void(PreferenceStore&)>& profile = nullptr,
                        const GameContent& content = fixtureContent())
        : scenes(engine.addService<SceneManager>(engine)) {
        engine.addService<Input>();
        store->setInt("default", 1); // past its first run, so the profile's choices stand
        if (profile) profile(*store);
        auto shared = std::make_shared<const GameContent>(content);
        scenes.registerScene(1, "MainMenu", [](SceneLoader&) {});
        scenes.registerScene(2, "GamePlay", [shared](SceneLoader& l) { buildGamePlayScene(l, shared); });
        EXPECT_TRUE(scenes.loadSceneNow("GamePlay"));
    }
    ~MissionRig() { AudioListener::setVolume(1.f); }

    void tick(int frames = 1) { tickFrames(engine, frames); }
    // Whole frames covering `s` seconds of unscaled time.
    void run(float s) { tick(framesIn(s)); }

    GameController& gc() const { return *GameController::instance; }
    LevelController& level() const { return *gc().level; }
    UIController& ui() const { return *gc().ui; }
    GameObject& object(const std::string& name) {
        GameObject* o = engine.scene().findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    static std::string text(const Ref<Text>& label) {
        return label ? label->text() : std::string("<no label>");
    }
};

} // namespace strike::test
