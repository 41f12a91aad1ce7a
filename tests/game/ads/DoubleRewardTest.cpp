// The result panel's double reward, end to end: a won mission, the simulated network, the
// advertising manager and a finger on the panel's button. The button follows the network's
// availability; a video closed early pays nothing; one watched to the end adds the scene's
// running total to "dollars" once, and the button is done.

#include "tests/game/gameplay/MissionRig.h"

#include "ads/AdsManager.h"
#include "platform/ads/SimulatedMediation.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/boot/BootScene.h"

#include <memory>

namespace strike::test {
namespace {

struct DoubleRewardRig : MissionRig {
    SimulatedMediation& network;
    ScriptedInputSource& finger;

    explicit DoubleRewardRig(bool fill = true)
        : MissionRig([](PreferenceStore& p) { p.setInt("SelectedLevel", 1); }),
          network(static_cast<SimulatedMediation&>(
              AdsSdk::install(engine, std::make_unique<SimulatedMediation>(engine, settings(fill))))),
          finger(Input::find(engine)->addSource<ScriptedInputSource>()) {
        addAdsManagerWithoutHandOver(engine, "test-key");
    }
    static SimulatedMediationSettings settings(bool fill) {
        SimulatedMediationSettings s;
        s.fill = fill;
        s.availableAfter = 3.f;
        s.reloadAfter = 1.f;
        s.videoSeconds = 4.f;
        return s;
    }
    void winMission() {
        GameObject& enemy = engine.scene().createObject("Enemy");
        for (int i = 0; i < level().totalEnemiesCount; ++i)
            level().EnemyKilled(enemy.transform());
        ASSERT_TRUE(gc().missionCompleted());
        run(0.5f); // the panel's buttons grow in over 0.2 s
    }
    Button& button() { return *ui().doubleRewardBtn; }
    void press(const GameObject& target) {
        finger.tap(0, target.getComponent<RectTransform>()->screenRect().center());
        tick(2);
    }
    int dollars() const { return store->getInt("dollars", 0); }
};

TEST(DoubleReward, TheButtonFollowsTheNetworkAndAWatchedVideoAddsTheRunningTotalOnce) {
    DoubleRewardRig rig;
    rig.tick();
    rig.winMission();
    const int total = rig.ui().totalTemp2();
    const int shown = rig.ui().totalRewardEarned();
    const int paid = rig.dollars();
    ASSERT_GT(total, 0);
    EXPECT_FALSE(rig.button().interactable()) << "no video reported yet when the panel showed";

    rig.run(3.f);
    ASSERT_TRUE(AdsManager::Instance->HasRewardedVideo());
    EXPECT_TRUE(rig.button().interactable()) << "pressable once the network reports a video";

    // A video closed early pays nothing; the button waits for the next video.
    rig.press(rig.button().gameObject());
    rig.tick();
    ASSERT_TRUE(rig.network.playing());
    EXPECT_FALSE(rig.button().interactable()) << "no video to offer while one plays";
    rig.run(1.f);
    rig.press(*rig.network.overlay().closeButton());
    rig.run(0.5f);
    EXPECT_EQ(rig.dollars(), paid);
    EXPECT_FALSE(rig.button().interactable()) << "the next video is still loading";
    rig.run(1.f);
    EXPECT_TRUE(rig.button().interactable());

    // Watched to the end, the reward adds the running total once, while the game's clock stands.
    rig.engine.clock().setTimeScale(0.f);
    rig.press(rig.button().gameObject());
    rig.run(3.5f);
    EXPECT_EQ(rig.dollars(), paid) << "nothing is paid before the video ends";
    rig.run(1.f);
    EXPECT_FALSE(rig.network.playing());
    EXPECT_EQ(rig.dollars(), paid + total);
    EXPECT_EQ(rig.ui().totalRewardEarned(), 2 * shown);
    EXPECT_EQ(MissionRig::text(rig.ui().totalRewardText), std::to_string(2 * shown));

    // The next video loads, but this reward is spent.
    rig.run(2.f);
    EXPECT_TRUE(AdsManager::Instance->HasRewardedVideo());
    EXPECT_FALSE(rig.button().interactable());
    rig.press(rig.button().gameObject());
    rig.run(5.f);
    EXPECT_EQ(rig.dollars(), paid + total);
}

TEST(DoubleReward, WithoutFillTheButtonIsNeverPressable) {
    DoubleRewardRig rig(false);
    rig.tick();
    rig.winMission();
    rig.run(10.f);
    EXPECT_FALSE(rig.button().interactable());
    const int paid = rig.dollars();
    rig.press(rig.button().gameObject());
    rig.run(5.f);
    EXPECT_FALSE(rig.network.playing());
    EXPECT_EQ(rig.dollars(), paid);
}

} // namespace
} // namespace strike::test
