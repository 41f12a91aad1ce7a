/*
 * Checks what a guard notices of the player or of another character, and how long that keeps it
 * alert. Many tests set up positions and fields by hand and then call the perception step
 * CanSeeTarget directly, so one decision is judged at one moment. Others spawn a live character
 * and let its own routines find the result, which tests the timing as well. The player, rifle and
 * input belong to the fixture and carry over from case to case, so a case must set or restore what
 * it depends on.
 */
#include "AITestScene.h"

#include "platform/physics/PhysicsWorld.h"

namespace strike::test::ai {
namespace {

using AIPerception = AITestScene;

// Being seen takes range, facing and a clear line, and a case changes one of these or an exception
// to it. A recent hit, a heard shot, a running search or a sprinting player lets the guard notice
// what is behind it.
TEST_F(AIPerception, SeesThePlayerInFrontWithinRangeButNotBehindOrThroughCover) {
    enum class Blocker { None, Stranger, OffMask, Own };
    // The guard faces along +z, so the player at (10, 0, -1.76) is 90 + 10 = 100 degrees off its
    // facing and still counts as seen; being beside the guard is not being behind it.
    struct Case {
        const char* name;
        glm::vec3 enemyAt;
        glm::vec3 playerAt;
        std::function<void(AI&, AITestScene&)> prepare;
        Blocker blocker;
        bool visible;
        bool behind;
    } cases[] = {
        {"in front within range", {0, 0, 0}, {0.5f, 0, 10}, {}, Blocker::None, true, false},
        {"in front beyond attack range",
         {0, 0, 0},
         {0.5f, 0, 12},
         [](AI& ai, AITestScene&) { ai.attackRangeAmt = 10.f; },
         Blocker::None,
         false,
         false},
        {"behind", {0, 0, 0}, {0.5f, 0, -10}, {}, Blocker::None, false, true},
        {"100 degrees off the facing", {0, 0, 0}, {10, 0, -1.76f}, {}, Blocker::None, true, false},
        {"behind, hurt 5 s ago",
         {0, 0, 0},
         {0.5f, 0, -10},
         [](AI& ai, AITestScene& t) { ai.attackedTime = t.now() - 5.f; },
         Blocker::None,
         true,
         false},
        {"behind, hurt 7 s ago",
         {0, 0, 0},
         {0.5f, 0, -10},
         [](AI& ai, AITestScene& t) { ai.attackedTime = t.now() - 7.f; },
         Blocker::None,
         false,
         true},
        {"behind, having heard the player",
         {0, 0, 0},
         {0.5f, 0, -10},
         [](AI& ai, AITestScene&) { ai.heardPlayer = true; },
         Blocker::None,
         true,
         false},
        {"behind, still searching",
         {0, 0, 0},
         {0.5f, 0, -10},
         [](AI& ai, AITestScene& t) { ai.timeout = t.now() + 1.f; },
         Blocker::None,
         true,
         false},
        {"behind, sprinting",
         {0, 0, 0},
         {0.5f, 0, -12},
         [](AI&, AITestScene& t) {
             // Sprinting builds up over frames, so the keys are held for ten. They are released
             // without another tick, which leaves the player still sprinting for the sight test
             // but keeps the input out of the next case.
             t.input->sprintHold = true;
             t.input->moveY = 1.f;
             t.tick(10);
             t.input->sprintHold = false;
             t.input->moveY = 0.f;
             // A failed assertion here leaves only this lambda; the case itself goes on.
             ASSERT_TRUE(t.mover->sprinting());
         },
         Blocker::None,
         true,
         false},
        {"behind the wall", {6, 0, 2}, {6.5f, 0, 14}, {}, Blocker::None, false, false},
        {"another body in between", {0, 0, 0}, {0.5f, 0, 10}, {}, Blocker::Stranger, false, false},
        {"a collider off the sight layers in between",
         {0, 0, 0},
         {0.5f, 0, 10},
         {},
         Blocker::OffMask,
         true,
         false},
        {"its own collider in between", {0, 0, 0}, {0.5f, 0, 10}, {}, Blocker::Own, true, false},
        {"friendly: the player's own body blocks",
         {0, 0, 0},
         {0.5f, 0, 10},
         [](AI& ai, AITestScene&) { ai.factionNum = 1; },
         Blocker::None,
         false,
         false},
        {"friendly the player attacked",
         {0, 0, 0},
         {0.5f, 0, 10},
         [](AI& ai, AITestScene&) {
             // Differs from the case before only in playerAttacked, which makes the player a valid
             // sight target for a friendly character.
             ai.factionNum = 1;
             ai.playerAttacked = true;
         },
         Blocker::None,
         true,
         false},
    };
    tickSeconds(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placePlayer(c.playerAt);
        AI& ai = quietGuard(c.enemyAt, 0.f);
        GameObject* blocker = nullptr;
        // One unit ahead of the guard at height 1.5. The line to a player at (0.5, 0, 10) is only
        // 0.05 to the side there, so it passes through the box.
        const glm::vec3 between = c.enemyAt + glm::vec3(0.f, 1.5f, 1.f);
        if (c.blocker == Blocker::Stranger)
            blocker = &solid("Stranger", between, glm::vec3(0.6f), KitLayers::kEnemy);
        if (c.blocker == Blocker::OffMask)
            blocker = &solid("Glass", between, glm::vec3(0.6f), Layers::kTransparentFX);
        // The box has the same layer and place as the stranger's, so only its being a child of the
        // guard can explain why it does not block the view.
        if (c.blocker == Blocker::Own) {
            blocker = &scene().createObject("Gun", &ai.transform());
            blocker->setLayer(KitLayers::kEnemy);
            blocker->transform().setPosition(between);
            blocker->addComponent<BoxCollider>(glm::vec3(0.6f));
        }
        tick(2);
        // Runs after the ticks because several cases write times relative to now(), such as a hit
        // exactly 5 or 7 s old, and a later tick would age them.
        if (c.prepare) c.prepare(ai, *this);
        ai.targetPlayer();
        ai.CanSeeTarget();
        EXPECT_EQ(ai.targetVisible(), c.visible);
        // The blocked flag is set whenever the player is not seen, so also when out of range or
        // behind, not just for an obstacle.
        EXPECT_EQ(ai.sightBlocked(), !c.visible);
        EXPECT_EQ(ai.playerIsBehind, c.behind);
        // Failing to see the player does not drop it as the target.
        EXPECT_EQ(ai.target.get(), &player->transform());
        if (c.visible) {
            EXPECT_EQ(ai.attackHit().object, &player->gameObject());
            EXPECT_FALSE(ai.pursueTarget());
        }
        scene().destroy(ai.gameObject());
        // The guard's own box is its child and goes with it, so only separate bodies are destroyed
        // here.
        if (blocker && c.blocker != Blocker::Own) scene().destroy(*blocker);
        tick(1);
    }
}

// The cases at 1.9 s and 2.1 s bracket the two-second memory of a shot. The player stands about 10
// units away, so a listening range of 9 is just too short and 30 is ample.
TEST_F(AIPerception, HearsUnsilencedGunfireWithinListenRangeForTwoSeconds) {
    struct Case {
        const char* name;
        float listenRange;
        bool silenced;
        float shotAge;    // seconds between the shot and the perception step
        float sinceDrop;  // seconds between the player's drop and the shot
        bool otherTarget; // the guard is busy with another character
        bool heard;
    } cases[] = {
        {"unsilenced within range", 30.f, false, 0.5f, 3.f, false, true},
        {"shot 1.9 s ago", 30.f, false, 1.9f, 3.f, false, true},
        {"shot 2.1 s ago", 30.f, false, 2.1f, 3.f, false, false},
        {"beyond listen range", 9.f, false, 0.5f, 3.f, false, false},
        {"silenced", 30.f, true, 0.5f, 3.f, false, false},
        {"within 2.5 s of the player's drop", 30.f, false, 0.5f, 1.5f, false, false},
        {"busy with another character", 30.f, false, 0.5f, 3.f, true, false},
    };
    GameObject& stranger = scene().createObject("Stranger");
    stranger.transform().setPosition({10.f, 0.f, 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard faces away from the player 10 units behind it: only its ears can tell.
        placePlayer({0.5f, 0.f, -10.f});
        AI& ai = quietGuard({0.f, 0.f, 0.f}, 0.f);
        ai.listenRange = c.listenRange;
        // The rifle is shared by all cases, so the flag is written every time and a silenced case
        // cannot affect the next.
        rifle->silenced = c.silenced;
        if (c.otherTarget) ai.target = &stranger.transform();
        // Most cases fire 3 s after the player was placed. The drop case fires at 1.5 s and is
        // judged at 2 s, both inside the 2.5 s in which shots are ignored.
        tickSeconds(c.sinceDrop);
        ASSERT_TRUE(rifle->fire());
        const float shotAt = now();
        tickSeconds(c.shotAge);
        ai.CanSeeTarget();
        EXPECT_EQ(ai.heardPlayer, c.heard);
        if (c.heard) {
            EXPECT_EQ(ai.target.get(), &player->transform());
            // The six seconds of searching count from the moment of hearing, not from the shot.
            EXPECT_FLOAT_EQ(ai.timeout, now() + 6.f);
            EXPECT_EQ(ai.playerWeaponComponent(), rifle);
            EXPECT_FALSE(ai.targetVisible()); // hearing ends the step before the sight test
        }
        EXPECT_GE(now(), shotAt + c.shotAge - kFrame);
        scene().destroy(ai.gameObject());
        tick(1);
    }
}

// Uses a live guard, since the delay lies in its own timed steps. In the second case the shot is
// 1.2 s old at the first step that can notice it, still within the two seconds for which gunfire
// is heard.
TEST_F(AIPerception, IsBlindForTheFirstSecondAfterSpawning) {
    struct Case {
        const char* name;
        bool shot; // the player fires as the guard spawns
    } cases[] = {{"seen", false}, {"heard", true}};
    placePlayer({0.5f, 0.f, 8.f});
    // Lets the 2.5 s after the player's drop run out, as the shot in the second case would
    // otherwise be ignored.
    tickSeconds(3.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI& ai = spawn({0.f, 0.f, 0.f});
        EXPECT_EQ(ai.spawnTime(), now());
        if (c.shot) {
            ASSERT_TRUE(rifle->fire());
        }
        const int frames = tickUntil([&] { return ai.targetVisible() || ai.heardPlayer; }, 200);
        // Ticks run 0.3 s apart from the spawn: the first one past the blind second is at 1.2 s.
        EXPECT_EQ(frames, 72);
        EXPECT_EQ(ai.heardPlayer, c.shot);
        EXPECT_TRUE(ai.targetVisible()); // what it heard it then sees, in the attack loop's own step
        scene().destroy(ai.gameObject());
        tickSeconds(2.f);
    }
}

TEST_F(AIPerception, AimsAtTheLeanPointWhileAnAlertedGuardSeesThePlayerLeanOut) {
    placePlayer({0.5f, 0.f, 10.f});
    AI& ai = quietGuard({0.f, 0.f, 0.f}, 0.f);
    tickSeconds(1.5f);
    // A fresh hit makes the guard alert. It is only about 1.5 s old at the second check, so the
    // aim returns to the player because the lean ended and not because the alert did.
    ai.attackedTime = now();
    ai.attackRangeAmt = 30.f;
    ai.targetPlayer();
    input->leanRightHold = true;
    tickSeconds(0.5f);
    ASSERT_GT(std::fabs(mover->leanAmount()), 0.1f);
    ai.CanSeeTarget();
    Transform& lean = mover->leanPoint->transform();
    EXPECT_EQ(ai.target.get(), &lean);
    // The lean point is itself the spot to aim at, so no height is added; for the player's own
    // transform a quarter of the capsule height is.
    EXPECT_EQ(ai.targetEyeHeight, 0.f);
    EXPECT_TRUE(ai.targetVisible());
    EXPECT_TRUE(ai.pursueTarget());

    input->leanRightHold = false;
    tickSeconds(1.f);
    ASSERT_LT(std::fabs(mover->leanAmount()), 0.1f);
    ai.CanSeeTarget();
    EXPECT_EQ(ai.target.get(), &player->transform());
    EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.25f * mover->capsuleHeight());
    EXPECT_FALSE(ai.pursueTarget());
}

// In both cases the other character still exists, so the reference to it stays valid and the
// perception step has to check its state to let it go.
TEST_F(AIPerception, DropsATargetThatIsGoneOrDisabled) {
    struct Case {
        const char* name;
        std::function<void(AI& other)> lose;
    } cases[] = {
        {"its behaviour disabled", [](AI& other) { other.setEnabled(false); }},
        {"its object deactivated", [](AI& other) { other.gameObject().setActive(false); }},
    };
    tickSeconds(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI& ai = quietGuard({0.f, 0.f, 0.f}, 0.f);
        AI& other = quietGuard({1.f, 0.f, 6.f}, 180.f);
        other.factionNum = 1;
        tick(2);
        ai.targetCharacter(other);
        // Set by hand so that the check below can show it being cleared along with the target.
        ai.heardTarget = true;
        // Confirms that the target is seen first; otherwise the loss checked below would prove
        // nothing.
        ai.CanSeeTarget();
        EXPECT_TRUE(ai.targetVisible());
        c.lose(other);
        ai.CanSeeTarget();
        EXPECT_EQ(ai.target.get(), nullptr);
        EXPECT_EQ(ai.TargetAIComponent.get(), nullptr);
        EXPECT_FALSE(ai.targetVisible());
        EXPECT_FALSE(ai.heardTarget);
        scene().destroy(ai.gameObject());
        scene().destroy(other.gameObject());
        tick(1);
    }
}

TEST_F(AIPerception, TheWatchStepWidensTheRangeForSixSecondsAfterAHitAndSparesThePlayersCapsule) {
    AI& ai = spawn({0.f, 0.f, -4.f}, 0.f, [](AI& a) { a.factionNum = 1; }); // no fight to stay in
    tick(1);
    EXPECT_TRUE(roster->contains(ai));
    EXPECT_TRUE(ai.collisionState());
    const Collider& body = *ai.gameObject().getComponentInChildren<CapsuleCollider>();
    EXPECT_TRUE(PhysicsWorld::of(scene()).isIgnoring(body, *mover->bodyCapsule));
    EXPECT_EQ(ai.attackRangeAmt, 30.f);
    ai.attackedTime = now();
    // One watch step is enough to raise the range from 30 to 180.
    tickSeconds(0.3f);
    EXPECT_EQ(ai.attackRangeAmt, 180.f);
    // Now 0.3 + 6 = 6.3 s after the hit, so the six seconds are over and the range is back to its
    // former value.
    tickSeconds(6.f);
    EXPECT_EQ(ai.attackRangeAmt, 30.f);
}

TEST_F(AIPerception, ACharacterStaysOnlyByItsSpawnChance) {
    struct Case {
        const char* name;
        float chance;
        bool stays;
    } cases[] = {{"always", 1.f, true}, {"never", 0.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held through a Ref, which reads as null once the character is gone; the plain reference
        // from spawn would dangle when the chance is 0.
        Ref<AI> ai = &spawn({0.f, 0.f, -4.f}, 0.f, [&](AI& a) { a.randomSpawnChance = c.chance; });
        tick(2);
        EXPECT_EQ(ai.get() != nullptr, c.stays);
        // A character that does not stay must leave no roster entry. The count of 1 relies on the
        // earlier case having removed its own character.
        EXPECT_EQ(roster->size(), c.stays ? 1u : 0u);
        if (AI* left = ai.get()) scene().destroy(left->gameObject());
        tick(1);
    }
}

} // namespace
} // namespace strike::test::ai
