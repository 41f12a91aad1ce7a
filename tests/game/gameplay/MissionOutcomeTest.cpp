// The mission's two endings: completion with its reward (paid once), game over with the frozen
// clock, and the music that fades in at the start and goes quiet at the end.

#include "MissionRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitPlayer.h"

namespace strike::test {
namespace {

// An enemy stand-in: what the kit's enemy health reports to the level, and a head to shoot.
struct Enemy {
    // Declared before the head because the constructor adds the head to this object. Both are
    // references into the scene, so an Enemy must not be used after its rig is gone.
    GameObject& object;
    KitHitLocation& head;
    explicit Enemy(Scene& scene, glm::vec3 at = {3.f, 0.f, 3.f})
        : object(scene.createObject("Enemy")), head(object.addComponent<KitHitLocation>(3.f, true)) {
        object.transform().setPosition(at);
    }
};

void kill(MissionRig& rig, Enemy& enemy, int times) {
    for (int i = 0; i < times; ++i)
        rig.level().EnemyKilled(enemy.object.transform());
}

TEST(MissionOutcome, KillsHeadShotsAndHealthPayTheRewardOnce) {
    struct Case {
        int headShots;
        float health;
        int enemiesBonus, headShotsBonus, healthBonus, credited;
    };
    // The figures fit 100 per kill (12 give 1200), 50 per head shot (5 give 250) and half the
    // health rounded down (73 gives 36, 1 gives 0). Credited is their sum: 1200 + 250 + 36 = 1486.
    const Case cases[] = {
        {5, 73.f, 1200, 250, 36, 1486}, {5, 1.f, 1200, 250, 0, 1450}, {0, 100.f, 1200, 0, 50, 1250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credited);
        MissionRig rig([](PreferenceStore& p) { p.setInt("SelectedLevel", 1); });
        rig.tick();
        // The reward is checked as a difference, so the profile's starting balance does not
        // matter.
        const int dollarsBefore = rig.store->getInt("dollars", 0);
        Enemy enemy(rig.engine.scene());
        // Set before the last kill, since the health bonus is already on show when that kill
        // returns.
        rig.gc()._player->hitPoints = c.health;
        for (int i = 0; i < c.headShots; ++i)
            enemy.head.notePlayerHit(); // the kit's head-shot hook
        rig.tick();
        EXPECT_EQ(rig.gc().headShots(), c.headShots);
        EXPECT_EQ(rig.ui().headShotEffect->activeSelf(), c.headShots > 0);

        // Level 1 needs 12 kills, so 11 must leave the mission open and the twelfth must end it
        // within the call, with no tick in between.
        kill(rig, enemy, 11);
        EXPECT_FALSE(rig.gc().missionCompleted());
        kill(rig, enemy, 1);
        EXPECT_TRUE(rig.gc().missionCompleted());
        EXPECT_EQ(MissionRig::text(rig.ui().enemiesKilledVal), "12");
        EXPECT_EQ(MissionRig::text(rig.ui().enemiesKilledBonus), std::to_string(c.enemiesBonus));
        EXPECT_EQ(MissionRig::text(rig.ui().headShotsBonus), std::to_string(c.headShotsBonus));
        EXPECT_EQ(MissionRig::text(rig.ui().healthRemainingBonus), std::to_string(c.healthBonus));
        EXPECT_EQ(rig.store->getInt("dollars", 0) - dollarsBefore, c.credited);
        // Completing level 1 also sets the next level's key in the profile.
        EXPECT_EQ(rig.store->getInt("Level 2", 0), 1);
        EXPECT_TRUE(rig.ui().missionCompleteParent->activeSelf());

        // Kills past the total still count, but pay nothing more.
        kill(rig, enemy, 2);
        rig.tick();
        EXPECT_EQ(rig.level().enemiesKilled, 14);
        // 12 - 14: the counter on the HUD is not held at zero.
        EXPECT_EQ(MissionRig::text(rig.ui().enemyCount), "-2");
        EXPECT_EQ(rig.store->getInt("dollars", 0) - dollarsBefore, c.credited);
        EXPECT_EQ(rig.ui().totalTemp2(), c.credited);
    }
}

TEST(MissionOutcome, TheKillThatReachesTheTotalCompletes) {
    struct Case {
        int selected;
        int total; // of the level
        int completingKill;
    };
    // The totals repeat those of levels 2 and 3 in the fixture content; the assertion below
    // catches a mismatch before the kills are counted.
    const Case cases[] = {{2, 10, 10}, {3, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        MissionRig rig([&](PreferenceStore& p) { p.setInt("SelectedLevel", c.selected); });
        rig.tick();
        ASSERT_EQ(rig.level().totalEnemiesCount, c.total);
        Enemy enemy(rig.engine.scene());
        for (int k = 1; k <= c.completingKill; ++k) {
            // Checked before each kill, so the last pass proves that total - 1 kills are not
            // enough.
            EXPECT_FALSE(rig.gc().missionCompleted()) << k;
            kill(rig, enemy, 1);
            // No point entered yet: the per-point counter returns to 0 after every kill.
            EXPECT_EQ(rig.level().currentWaveEnemiesKilled, 0);
        }
        EXPECT_TRUE(rig.gc().missionCompleted());
        rig.tick();
        EXPECT_EQ(MissionRig::text(rig.ui().enemyCount), "0");
    }
}

TEST(MissionOutcome, PlayerDeathSilencesTheMusicAndFreezesTimeOneAndAHalfSecondsLater) {
    MissionRig rig;
    // Longer than the 0.8 s fade-in, so the music is at its full 0.4 before the player dies.
    rig.run(2.f);
    AudioSource& music = *rig.gc().music;
    ASSERT_FLOAT_EQ(music.volume(), 0.4f);
    // No tick follows before the checks: the game over, the muted music and the switch of panels
    // all happen inside this call.
    rig.gc()._player->applyDamage(1000.f); // the kit's death hook
    EXPECT_TRUE(rig.gc().gameOver());
    EXPECT_EQ(music.volume(), 0.f);
    EXPECT_TRUE(rig.ui().gameOverParent->activeSelf());
    EXPECT_FALSE(rig.ui().hudParent->activeSelf());
    // 1.45 s and then 0.1 s more bracket the 1.5 s delay, so a freeze that comes early or late by
    // more than 0.05 s fails.
    rig.run(1.45f);
    EXPECT_EQ(rig.engine.clock().timeScale(), 1.f);
    rig.run(0.1f);
    EXPECT_EQ(rig.engine.clock().timeScale(), 0.f);
    // Checked again at the end so that nothing has brought the music back in the meantime.
    EXPECT_EQ(music.volume(), 0.f);
}

TEST(MissionOutcome, TheFirstEndingWins) {
    struct Case {
        bool diesFirst;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.diesFirst ? "game over, then the last kill" : "complete, then killed");
        MissionRig rig;
        rig.tick();
        const int dollarsBefore = rig.store->getInt("dollars", 0);
        Enemy enemy(rig.engine.scene());
        // Both cases use the same lethal hit and the same 12 kills; only the order differs, so the
        // state afterwards shows which ending was ignored.
        if (c.diesFirst) rig.gc()._player->applyDamage(1000.f);
        kill(rig, enemy, 12);
        if (!c.diesFirst) rig.gc()._player->applyDamage(1000.f);
        // Outlasts the 1.5 s freeze delay, so a time scale of 1 in the completed case shows that
        // no game over was pending.
        rig.run(2.f);
        EXPECT_EQ(rig.gc().gameOver(), c.diesFirst);
        EXPECT_EQ(rig.gc().missionCompleted(), !c.diesFirst);
        EXPECT_EQ(rig.ui().gameOverParent->activeSelf(), c.diesFirst);
        EXPECT_EQ(rig.ui().missionCompleteParent->activeSelf(), !c.diesFirst);
        EXPECT_EQ(rig.store->getInt("dollars", 0) > dollarsBefore, !c.diesFirst);
        EXPECT_EQ(rig.engine.clock().timeScale(), c.diesFirst ? 0.f : 1.f);
    }
}

TEST(MissionMusic, FadesToPointFourInPointEightSecondsWhateverTheSoundSwitch) {
    struct Case {
        std::optional<int> sound; // "Sound"; nullopt: absent
        float listener;
    };
    // A "Sound" of 0 mutes the listener, not the music source, so the source's volume follows the
    // same curve in all three cases. An absent key counts as on.
    const Case cases[] = {{std::nullopt, 1.f}, {1, 1.f}, {0, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound ? std::to_string(*c.sound) : "absent");
        MissionRig rig([&](PreferenceStore& p) {
            if (c.sound) p.setInt("Sound", *c.sound);
        });
        // Read before any tick: the listener's volume is already set once the scene has loaded.
        EXPECT_EQ(AudioListener::volume(), c.listener);
        AudioSource& music = *rig.gc().music;
        EXPECT_EQ(music.volume(), 0.f);
        // 24 frames of 1/60 s are 0.4 s, half the fade, so the volume is half of 0.4.
        rig.tick(24);
        EXPECT_NEAR(music.volume(), 0.2f, 1e-4f);
        rig.tick(24);
        EXPECT_NEAR(music.volume(), 0.4f, 1e-4f);
        // Runs past the end of the fade to show that the volume stops at exactly 0.4 and the
        // routine finishes.
        rig.tick(30);
        EXPECT_EQ(music.volume(), 0.4f);
        EXPECT_FALSE(rig.gc().isRoutineRunning("fadeInMusic"));

        // Completion fades it out again at the same rate.
        Enemy enemy(rig.engine.scene());
        kill(rig, enemy, 12);
        rig.tick(24);
        EXPECT_NEAR(music.volume(), 0.2f, 0.01f);
        // 54 frames since the last kill, against the 48 a full fade takes, so the volume must have
        // settled at exactly 0.
        rig.tick(30);
        EXPECT_EQ(music.volume(), 0.f);
    }
}

} // namespace
} // namespace strike::test
