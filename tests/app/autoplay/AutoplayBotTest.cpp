// The autoplay bot in the real gameplay scene, built from the shipped content, driven with a
// fixed step and a fixed seed.

#include "app/autoplay/AutoplayBot.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/SceneTrigger.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace strike::test {
namespace {

constexpr float kStep = kFixedStep;
constexpr int kSeed = 7;

std::shared_ptr<const GameContent> shippedContent() {
    static std::shared_ptr<const GameContent> content = [] {
        ContentLoadResult r = loadContent(defaultContentDirectory());
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front().toString());
        return std::make_shared<const GameContent>(std::move(r.content));
    }();
    return content;
}

// One mission of `level` with the bot installed, as `strikeops --headless --autoplay` runs it.
struct BotRun {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine{kSeed};
    SceneManager* scenes = nullptr;
    AutoplayBot* bot = nullptr;

    BotRun(int level, AutoplayMode mode) {
        engine.addService<Input>();
        scenes = &engine.addService<SceneManager>(engine);
        bot = &AutoplayBot::install(engine, mode);
        store->setInt("default", 1); // past its first run
        store->setInt("SelectedLevel", level);
        auto content = shippedContent();
        scenes->registerScene(1, "MainMenu", [](SceneLoader&) {});
        scenes->registerScene(2, "GamePlay", [content](SceneLoader& l) { buildGamePlayScene(l, content); });
        EXPECT_TRUE(scenes->loadSceneNow("GamePlay"));
    }
    ~BotRun() { AudioListener::setVolume(1.f); }

    GameController& gc() const { return *GameController::instance; }
    UIController& ui() const { return *UIController::instanse; }
    int kills() const { return gc().level ? gc().level->enemiesKilled : 0; }
    bool over() const { return gc().missionCompleted() || gc().gameOver(); }
    bool hudShown() const { return ui().hudParent && ui().hudParent->activeInHierarchy(); }
    int shotsFired() const {
        int shots = 0;
        for (const auto& weapon : gc().weapons)
            if (weapon) shots += weapon->shotsFired();
        return shots;
    }
    // How often the level's triggers calling `operation` have fired.
    int triggerCalls(std::string_view operation) const {
        int calls = 0;
        for (const auto& object : gc().scene().objects())
            if (const SceneTrigger* t = object->getComponent<SceneTrigger>();
                t && t->call.operation == operation)
                calls += t->timesCalled();
        return calls;
    }
    // Ticks until the mission ends or `seconds` of game time have passed.
    void playFor(float seconds) {
        if (!over())
            tickUntil(
                engine, [this] { return over(); }, static_cast<int>(seconds / kStep));
    }
    void tick(int frames) { tickFrames(engine, frames); }
};

// On level 2: level 1's guards are tuned to leave a new player at the gate alone.
TEST(AutoplayBot, PassiveBotStartsTheMissionAndNeverFires) {
    BotRun run(2, AutoplayMode::Passive);
    run.tick(300); // the briefing shows, then takes touches
    EXPECT_TRUE(run.bot->startTapped());
    EXPECT_TRUE(run.hudShown());
    run.playFor(180.f);
    EXPECT_EQ(run.bot->firePresses(), 0);
    EXPECT_EQ(run.shotsFired(), 0);
    EXPECT_EQ(run.kills(), 0);
    EXPECT_TRUE(run.gc().gameOver()) << "the enemies should find a player who stands still";
}

TEST(AutoplayBot, MissionBotWinsLevelOneWithinThreeMinutes) {
    BotRun run(1, AutoplayMode::Mission);
    run.playFor(180.f);
    ASSERT_TRUE(run.gc().level);
    EXPECT_TRUE(run.gc().missionCompleted());
    EXPECT_EQ(run.kills(), run.gc().level->totalEnemiesCount);
    EXPECT_GT(run.bot->firePresses(), 0);
    EXPECT_TRUE(Log::contains("autoplay: target Soldier"));
    // Each enemy the bot sees fall is reported by the name it announced when it took aim. The kill
    // that completes the mission goes unreported: the bot lets go of the controls at once.
    std::string target;
    int downs = 0;
    for (const LogLine& line : Log::lines()) {
        const std::string_view text = line.text;
        if (text.starts_with("autoplay: target ")) target = text.substr(17);
        if (!text.starts_with("autoplay: ") || !text.ends_with(" down")) continue;
        EXPECT_EQ(text, "autoplay: " + target + " down");
        ++downs;
    }
    EXPECT_EQ(downs, run.kills() - 1);
    // Hits are logged as they happen, never on a player still at full health.
    EXPECT_FALSE(Log::contains("100 hp left"));
}

TEST(AutoplayBot, StartsTheMissionOnlyThroughTheStartButtonsClick) {
    BotRun run(1, AutoplayMode::Passive);
    Button* start = run.ui().startMissionBtn ? run.ui().startMissionBtn->getComponent<Button>() : nullptr;
    ASSERT_NE(start, nullptr);
    int clicks = 0;
    start->onClick().addListener([&clicks] { ++clicks; });
    // A button that does not take touches: the bot's taps reach nothing, the briefing stays.
    start->setInteractable(false);
    run.tick(180);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(run.hudShown());
    start->setInteractable(true);
    run.tick(120);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(run.hudShown());
}

// The objective levels are won by their objective: the bomb planted and the player clear of
// its blast, or the hostages reached.
TEST(AutoplayBot, MissionBotWinsTheObjectiveLevelsByTheirObjective) {
    for (const int level : {4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        BotRun run(level, AutoplayMode::Mission);
        run.playFor(180.f);
        ASSERT_TRUE(run.gc().level);
        EXPECT_TRUE(run.gc().missionCompleted());
        ASSERT_TRUE(run.gc()._player);
        EXPECT_FALSE(run.gc()._player->dead());
        if (level == 4) {
            EXPECT_TRUE(run.gc().bombPlanted());
            EXPECT_TRUE(Log::contains("autoplay: clear of the blast"));
            const glm::vec3 bomb = run.gc().level->plantedBomb->transform().position();
            EXPECT_GT(glm::distance(run.gc()._player->transform().position(), bomb),
                      GameController::kBombBlastRadius);
        } else {
            EXPECT_GT(run.triggerCalls("setHostageLevelCompleted"), 0);
        }
    }
}

// Level 4 starts in a hint zone: the hint offer comes up during the briefing and stays beside the
// HUD, over the bomb button. The bot reads it and closes it through its buttons.
// The casual bot plays like a new player and still wins the first level: it closes the hint
// unread, never aims down the sights, and aims at the body.
TEST(AutoplayBot, CasualBotSkipsTheHintHipFiresAndWinsLevelOne) {
    BotRun run(1, AutoplayMode::Casual);
    bool aimed = false;
    for (int frame = 0; frame < static_cast<int>(600.f / kStep) && !run.over(); ++frame) {
        run.engine.tick(kStep);
        if (const KitPlayer* p = run.gc()._player.get(); p && p->zoomed()) aimed = true;
    }
    EXPECT_TRUE(run.gc().missionCompleted());
    EXPECT_FALSE(aimed);
    EXPECT_TRUE(Log::contains("autoplay: skipping the hint"));
    EXPECT_FALSE(Log::contains("autoplay: reading the hint"));
    EXPECT_LT(run.gc().headShots(), run.kills() * 2) << "the mission bot scores about two a kill";
}

TEST(AutoplayBot, ClosesAHintOfferLeftBesideTheHud) {
    BotRun run(4, AutoplayMode::Mission);
    run.tick(300);
    ASSERT_TRUE(run.hudShown());
    ASSERT_TRUE(run.ui().hintMenuParent);
    EXPECT_FALSE(run.ui().hintMenuParent->activeInHierarchy());
    EXPECT_TRUE(Log::contains("autoplay: reading the hint"));
    EXPECT_EQ(run.engine.clock().timeScale(), 1.f);
}

// Every shot is fired down the sights, switched on through the AIM button's click.
TEST(AutoplayBot, FiresDownTheSightsTurnedOnByTheAimButton) {
    BotRun run(1, AutoplayMode::Mission);
    run.tick(1);
    GameObject* aim = run.gc().scene().findIncludingInactive("AimButton");
    ASSERT_NE(aim, nullptr);
    int clicks = 0;
    aim->getComponent<Button>()->onClick().addListener([&clicks] { ++clicks; });
    int shots = 0, zoomedShots = 0;
    for (int frame = 0; frame < static_cast<int>(60.f / kStep) && !run.over(); ++frame) {
        const int before = run.shotsFired();
        run.engine.tick(kStep);
        if (run.shotsFired() == before) continue;
        ++shots;
        if (run.gc()._player->zoomed()) ++zoomedShots;
    }
    EXPECT_TRUE(run.gc().missionCompleted());
    EXPECT_GT(shots, 0);
    EXPECT_EQ(zoomedShots, shots);
    EXPECT_GE(clicks, 1);
}

TEST(AutoplayBot, MissionBotKillsEnemiesOnOtherKillLevels) {
    for (int level : {2, 3, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        BotRun run(level, AutoplayMode::Mission);
        run.playFor(90.f);
        EXPECT_GE(run.kills(), 2);
    }
}

} // namespace
} // namespace strike::test
