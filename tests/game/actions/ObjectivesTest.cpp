// The hostage and bomb objectives, on a small hostage level and on the shipped bomb level.

#include "ActionsRig.h"

#include "gameplay/AI.h"
#include "gameplay/SceneTimer.h"
#include "platform/core/Clock.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/ui/Button.h"
#include "scenes/content/ContentLoader.h"

#include <filesystem>

namespace strike::test {
namespace {

// Level 1 of the fixture as a hostage level: the hostages stand in a zone 4 units ahead of the
// start, and their timer burns them 3 s after the start button.
GameContent hostageContent() {
    GameContent content = fixtureContent();
    LevelRecord& level = content.levels.front();
    TriggerRecord hostages;
    hostages.name = "Hostages";
    hostages.center = {0.f, 1.f, 4.f};
    hostages.size = {6.f, 2.f, 1.f};
    hostages.operation = "setHostageLevelCompleted";
    level.triggers = {hostages};
    TimerRecord burn;
    burn.operation = "hostagesBurnt";
    burn.seconds = 3.f;
    level.timers = {burn};
    return content;
}

TEST(HostageLevel, ReachingTheHostagesCompletesAndUnlocksTheNextLevelWithTimeFrozenAndTheTimerIsGameOver) {
    for (bool walk : {true, false}) {
        SCOPED_TRACE(walk ? "walks to the hostages" : "stands still");
        MissionRig rig([](PreferenceStore& p) { p.setInt("SelectedLevel", 1); }, hostageContent());
        rig.tick();
        rig.gc().startMissionOnClick();
        rig.object("Player").getComponent<KitInput>()->forwardHold = walk;
        rig.run(3.2f);
        EXPECT_EQ(rig.gc().missionCompleted(), walk);
        EXPECT_EQ(rig.gc().gameOver(), !walk);
        EXPECT_EQ(rig.ui().hostageLevelCompleteParent->activeSelf(), walk);
        EXPECT_EQ(rig.ui().gameOverParent->activeSelf(), !walk);
        EXPECT_FALSE(rig.ui().hudParent->activeSelf());
        EXPECT_EQ(PreferenceStore::current().getInt("dollars"), 0); // the hostages pay no reward
        // A rescue opens the next level as every completed mission does; burnt hostages open nothing.
        EXPECT_EQ(PreferenceStore::current().getInt("Level 2"), walk ? 1 : 0);
        if (walk) {
            EXPECT_EQ(rig.engine.clock().timeScale(), 0.f);
        }
    }
}

std::filesystem::path shippedContent() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

struct BombLevel : ::testing::Test {
    GameContent content = loadContent(shippedContent()).content;
    std::unique_ptr<MissionRig> rig;
    void SetUp() override {
        ASSERT_GE(content.levels.size(), 4u);
        rig = std::make_unique<MissionRig>([](PreferenceStore& p) { p.setInt("SelectedLevel", 4); }, content);
        rig->tick();
        rig->gc().startMissionOnClick();
        rig->gc()._player->hitPoints = 1e6f; // the level's soldiers must not end the test early
        rig->run(1.f);                       // the hint is offered with the clock stopped
        ASSERT_TRUE(rig->ui().hintMenuParent->activeSelf());
        rig->gc().hintGotItOnClick();
        rig->run(12.f); // every spawner has spawned
    }
    std::vector<KitNpcHealth*> livingEnemies() const {
        std::vector<KitNpcHealth*> out;
        for (const auto& o : rig->engine.scene().objects())
            if (o->activeInHierarchy() && o->getComponent<AI>())
                if (KitNpcHealth* h = o->getComponent<KitNpcHealth>(); h && h->alive()) out.push_back(h);
        return out;
    }
    const Button& bombButton() const { return *rig->ui().bombBtn->getComponent<Button>(); }
};

TEST_F(BombLevel, PickUpPlantAndTheTimerBlastKillsEveryEnemyAndCompletes) {
    GameController& gc = rig->gc();
    UIController& ui = rig->ui();
    LevelController& level = rig->level();
    const std::size_t enemies = livingEnemies().size();
    ASSERT_GT(enemies, 0u);

    level.pickupBomb();
    EXPECT_TRUE(ui.bombBtn->activeInHierarchy());
    EXPECT_FALSE(bombButton().interactable());
    gc.plantBombOnClick(); // not at the planting place yet
    EXPECT_FALSE(gc.bombPlanted());

    level.enablePlantBomb();
    EXPECT_TRUE(bombButton().interactable());
    gc.plantBombOnClick();
    EXPECT_TRUE(gc.bombPlanted());
    EXPECT_FALSE(ui.bombBtn->activeSelf());
    EXPECT_FALSE(ui.hpParent->activeSelf());
    EXPECT_TRUE(level.plantedBomb->activeSelf());
    const SceneTimer& timer = *rig->object("Timer detotanteBomb").getComponent<SceneTimer>();
    EXPECT_TRUE(timer.started());

    rig->run(19.9f);
    EXPECT_FALSE(level.bombParticles->activeSelf());
    const int killsBefore = level.enemiesKilled;
    const std::size_t alive = livingEnemies().size();
    rig->run(0.2f);
    EXPECT_TRUE(timer.finished());
    EXPECT_TRUE(level.bombParticles->activeSelf());
    EXPECT_FALSE(ui.timerObj->activeSelf());
    EXPECT_TRUE(livingEnemies().empty());
    EXPECT_EQ(level.enemiesKilled, killsBefore + static_cast<int>(alive));
    EXPECT_FALSE(ui.plantBombCompletedParent->activeSelf());
    rig->run(2.1f);
    EXPECT_TRUE(ui.plantBombCompletedParent->activeSelf());
    EXPECT_TRUE(gc.missionCompleted());
    EXPECT_FALSE(gc.gameOver());
}

// The blast radius: closer than 7 units hurts only the player, 7 and beyond every enemy.
TEST_F(BombLevel, TheBlastHurtsThePlayerUpCloseElseEveryEnemy) {
    struct Case {
        float distance;
        bool playerHurt;
    };
    const Case cases[] = {{6.9f, true}, {7.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        rig.reset(); // one profile at a time
        SetUp();
        GameController& gc = rig->gc();
        const glm::vec3 at = gc.playerBody->position();
        rig->level().plantedBomb->transform().setPosition(at + glm::vec3(c.distance, 0.f, 0.f));
        const std::vector<KitNpcHealth*> enemies = livingEnemies();
        ASSERT_FALSE(enemies.empty());
        const float hp = gc._player->hitPoints;
        gc.detotanteBomb();
        EXPECT_EQ(gc._player->hitPoints, c.playerHurt ? hp - 200.f : hp);
        EXPECT_EQ(livingEnemies().size(), c.playerHurt ? enemies.size() : 0u);
        rig->run(2.1f);
        EXPECT_EQ(rig->ui().plantBombCompletedParent->activeSelf(), !c.playerHurt);
    }
}

} // namespace
} // namespace strike::test
