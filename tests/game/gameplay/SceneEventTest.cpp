// Scene events of a level: trigger zones the player walks into and countdowns, each calling a
// named operation of the mission or the level controller.

#include "MissionRig.h"

#include "gameplay/SceneTimer.h"
#include "gameplay/SceneTrigger.h"
#include "platform/kit/KitInput.h"
#include "scenes/content/SceneOperation.h"

namespace strike::test {
namespace {

// Level 1: the player walks straight ahead (+z) through "Range" (z 4, once, level controller)
// and "Fire" (z 9, every time, mission controller with argument 150).
TEST(SceneTrigger, CallsItsOperationWhenThePlayerWalksIn) {
    MissionRig rig([](PreferenceStore& p) { p.setInt("SelectedLevel", 1); });
    rig.tick(2);
    GameObject& range = rig.object("Range");
    const SceneTrigger& fire = *rig.object("Fire").getComponent<SceneTrigger>();
    EXPECT_EQ(rig.level().activationTrigger.get(), &range);
    Transform& player = rig.object("Player").transform();
    KitInput& input = *rig.level().playerInput;

    struct Stop {
        float z; // walk until the player is past this
        bool inRange, rangeShown, gameOver;
        int fireCalls;
    };
    const Stop stops[] = {
        {2.f, false, true, false, 0}, {5.f, true, false, false, 0}, {10.5f, true, false, true, 1}};
    input.forwardHold = true;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.z);
        for (int frame = 0; frame < 600 && player.position().z < stop.z; ++frame)
            rig.tick();
        ASSERT_GE(player.position().z, stop.z);
        rig.tick(); // the physics step that sees the player where it now stands
        EXPECT_EQ(rig.level().allEnemiesActive, stop.inRange);
        EXPECT_EQ(range.activeSelf(), stop.rangeShown);
        EXPECT_EQ(rig.gc().gameOver(), stop.gameOver);
        EXPECT_EQ(fire.timesCalled(), stop.fireCalls); // the body once, not its lean point too
    }
}

TEST(SceneTimer, MissionStartTimersCountFromTheStartButton) {
    MissionRig rig([](PreferenceStore& p) { p.setInt("SelectedLevel", 1); });
    const SceneTimer& timer = *rig.object("Timer showHintMenu").getComponent<SceneTimer>();
    rig.run(4.f);
    EXPECT_FALSE(timer.started());
    EXPECT_FALSE(Log::contains("showHintMenu: pending"));

    rig.gc().startMissionOnClick();
    rig.tick();
    EXPECT_TRUE(rig.ui().hudParent->activeSelf());
    EXPECT_FALSE(rig.ui().levelStartParent->activeSelf());
    EXPECT_TRUE(timer.started());
    rig.run(2.8f);
    EXPECT_FALSE(timer.finished());
    rig.run(0.3f);
    EXPECT_TRUE(timer.finished());
    EXPECT_TRUE(rig.ui().hintMenuParent->activeSelf());
}

// Content may name only the operations the loader knows; each must reach its controller.
TEST(SceneTrigger, EveryOperationContentMayNameReachesItsController) {
    for (const SceneOperation& operation : sceneOperations()) {
        SCOPED_TRACE(std::string(operation.name));
        MissionRig rig;
        rig.tick();
        SceneTrigger::Call call;
        call.operation = std::string(operation.name);
        call.target = operation.owner == SceneOperation::Owner::Level ? SceneTrigger::Target::Level
                                                                      : SceneTrigger::Target::Mission;
        if (operation.takesArgument) call.argument = 1;
        Log::clear();
        EXPECT_TRUE(call.invoke(*rig.object("Range").getComponent<SceneTrigger>()));
        EXPECT_FALSE(Log::contains("has no operation"));
    }
}

} // namespace
} // namespace strike::test
