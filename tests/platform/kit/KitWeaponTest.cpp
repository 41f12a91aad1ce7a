/*
 * Fires, swings, reloads and clones the rig's weapons and checks the effects on targets,
 * ammunition and the scene's records of tracers, marks and gunfire. A shot is made by holding
 * fireHold for one frame, after the eye has been placed and the weapon has risen. Rows of a table
 * share one rig, so counts run on from row to row and are compared with a running total or a
 * baseline. Times are turned into frames, and checks sit just before and just after the moment of
 * interest.
 */
#include "KitTestRig.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include "platform/graphics/VisualEffects.h"
#include "platform/kit/KitGunfire.h"

namespace strike::test {
namespace {

using KitWeaponTest = KitRig;

TEST_F(KitWeaponTest, ShotDamagesWhatItHitsByTheHitLocationAndSpendsARound) {
    struct Case {
        const char* name;
        float eyeHeight;
        float targetHitPoints;
        int hits;
        float amount;
        int headShots;
        float hitZ;           // where the tracer ends
        const char* reported; // what the hit hook heard: "body", "head" or nothing
    } cases[] = {
        {"body", kBodyHeight, 100.f, 1, 25.f, 0, kTargetAt.z - 0.3f, "body"},
        {"head", kHeadHeight, 100.f, 1, 75.f, 1, kTargetAt.z - 0.25f, "head"},
        {"dead target's head", kHeadHeight, 0.f, 0, 0.f, 0, kTargetAt.z - 0.25f, ""},
        {"over its head", 2.5f, 100.f, 0, 0.f, 0, 300.f, ""}, // a miss: the tracer runs the rifle's range
    };
    std::string reported;
    KitHitLocation::setPlayerHitHook([&](bool head) { reported += head ? "head" : "body"; });
    buildRig();
    settle();
    int shots = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetHealth& target = buildTarget();
        target.hitPoints = c.targetHitPoints;
        headShots = 0;
        reported.clear();
        eyeAt({0.f, c.eyeHeight, 0.f});
        tick(1);
        input->fireHold = true;
        tick(1);
        input->fireHold = false;
        // The magazine is not refilled between rows, so the expected rounds fall by one with each
        // shot.
        ++shots;
        ASSERT_EQ(target.hits.size(), static_cast<std::size_t>(c.hits));
        if (c.hits > 0) {
            EXPECT_FLOAT_EQ(target.hits[0].amount, c.amount);
            EXPECT_TRUE(target.hits[0].byPlayer);
            EXPECT_FALSE(target.hits[0].explosion);
            EXPECT_NE(target.hits[0].body, nullptr);
        }
        EXPECT_EQ(headShots, c.headShots);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(rifle->bulletsLeft, rifle->bulletsPerClip - shots);
        const auto& tracers = VisualEffects::of(scene()).tracers();
        ASSERT_FALSE(tracers.empty());
        // The last entry is the newest tracer; earlier rows may have left theirs in the list.
        EXPECT_NEAR(tracers[tracers.size() - 1].to.z, c.hitZ, 0.05f);
        scene().destroy(target.gameObject());
        tick(10);
    }
    // Three rows strike something, the dead target included, and each leaves a mark.
    EXPECT_EQ(VisualEffects::of(scene()).impactMarks().size(), 3u); // the misses into the sky leave none
    // The hook refers to the local string, so it must be cleared before that goes out of scope.
    // TearDown() only resets the head shot hook.
    KitHitLocation::setPlayerHitHook(nullptr);
}

TEST_F(KitWeaponTest, ShotsHitCharactersThatIgnoreThePlayersBody) {
    buildRig();
    settle();
    TargetHealth& target = buildTarget();
    // Characters switch off movement collisions with the player's capsule; bullets must still land.
    std::vector<Collider*> parts;
    // Covers the body and the head, so whichever part the bullet meets is one that ignores the
    // player.
    target.gameObject().getComponentsInChildren<Collider>(parts);
    ASSERT_FALSE(parts.empty());
    ASSERT_NE(player->bodyCollider(), nullptr);
    for (Collider* part : parts)
        PhysicsWorld::of(scene()).ignoreCollision(*part, *player->bodyCollider());
    eyeAt({0.f, kBodyHeight, 0.f});
    tick(1);
    input->fireHold = true;
    tick(1);
    input->fireHold = false;
    EXPECT_EQ(target.hits.size(), 1u);
}

// The first shot leaves at once and the rest follow at the interval. At 0.1 s, or 6 frames, shots
// fall on frames 0, 6, up to 54, which makes 10 in 60 frames. At 0.25 s, or 15 frames, they fall
// on 0, 15, 30 and 45, which makes 4.
TEST_F(KitWeaponTest, HoldingFireObeysTheFireRate) {
    struct Case {
        const char* name;
        int weapon;
        float fireRate;
        int frames;
        int shots;
    } cases[] = {
        {"rifle at 0.1 s", 1, 0.1f, 60, 10},
        {"rifle at 0.25 s", 1, 0.25f, 60, 4},
        {"rifle at 0.1 s, one frame", 1, 0.1f, 1, 1},
        {"semi-automatic pistol held", 2, 0.1f, 60, 1},
    };
    buildRig();
    TargetHealth& target = buildTarget();
    // A dead target records no hits, so it gets enough health to outlast every row.
    target.hitPoints = 1e6f;
    eyeAt({0.f, kBodyHeight, 0.f});
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rack->startSelectWeapon(c.weapon);
        tick(60);
        KitWeapon* w = rack->currentWeapon();
        ASSERT_EQ(w->weaponNumber, c.weapon);
        w->fireRate = c.fireRate;
        // Rifle rows share one magazine and one shot counter, so only the differences count.
        const int left = w->bulletsLeft, before = w->shotsFired();
        const std::size_t hitsBefore = target.hits.size();
        input->fireHold = true;
        tick(c.frames);
        input->fireHold = false;
        tick(1);
        EXPECT_EQ(w->shotsFired() - before, c.shots);
        EXPECT_EQ(w->bulletsLeft, left - c.shots);
        EXPECT_EQ(target.hits.size() - hitsBefore, static_cast<std::size_t>(c.shots));
        EXPECT_GT(w->releaseTimer(), w->shootStartTime());
    }
}

// A reload moves only what is missing, limited by the reserve: 5 loaded and 100 spare become 30
// and 75, while 5 and 10 become 15 and 0.
TEST_F(KitWeaponTest, ReloadRefillsFromTheReserveAfterTheReloadTime) {
    struct Case {
        const char* name;
        int left, reserve;
        bool reloads;
        int leftAfter, reserveAfter;
    } cases[] = {
        {"plenty in reserve", 5, 100, true, 30, 75},
        {"reserve runs out", 5, 10, true, 15, 0},
        {"full magazine", 30, 100, false, 30, 100},
        {"no reserve", 5, 0, false, 5, 0},
    };
    buildRig();
    settle();
    const int reloadFrames = static_cast<int>(rifle->reloadTime / kFrame + 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rifle->bulletsLeft = c.left;
        rifle->ammo = c.reserve;
        input->reloadPress = true;
        tick(1);
        input->reloadPress = false;
        EXPECT_EQ(rifle->reloading(), c.reloads);
        EXPECT_EQ(aim->reloading, c.reloads);
        // No shots while reloading.
        input->fireHold = c.reloads;
        // With the press frame this stops two frames before the reload is due to end, and the four
        // ticks further down go two frames past it.
        tick(reloadFrames - 3);
        input->fireHold = false;
        EXPECT_EQ(rifle->bulletsLeft, c.left);
        EXPECT_EQ(aim->reloading, c.reloads);
        tick(4);
        EXPECT_FALSE(rifle->reloading());
        EXPECT_FALSE(aim->reloading);
        EXPECT_EQ(rifle->bulletsLeft, c.leftAfter);
        EXPECT_EQ(rifle->ammo, c.reserveAfter);
    }
}

TEST_F(KitWeaponTest, EnemiesHearUnsilencedShotsWithinRange) {
    struct Case {
        const char* name;
        bool silenced;
        float listenerDistance;
        bool heard;
    } cases[] = {
        {"near", false, 10.f, true},
        {"beyond the listen range", false, 31.f, false},
        {"silenced", true, 10.f, false},
    };
    buildRig();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rifle->silenced = c.silenced;
        // The clock moves on during the tick, so the shot will carry the time of the next frame.
        const float shotAt = engine.clock().time() + kFrame;
        input->fireHold = true;
        tick(1);
        input->fireHold = false;
        EXPECT_FLOAT_EQ(rifle->shootStartTime(), engine.clock().time());
        const glm::vec3 listener = player->aimOrigin() + glm::vec3(c.listenerDistance, 0.f, 0.f);
        // Asking only for gunfire since just before this shot keeps earlier rows out; otherwise
        // the silenced row could hear the first row's shot. The 0.001 s margin absorbs rounding.
        EXPECT_EQ(KitGunfire::of(scene()).heard(listener, 30.f, shotAt - 0.001f) != nullptr, c.heard);
        tick(10);
    }
}

TEST_F(KitWeaponTest, MeleeWeaponHitsWithinReachAfterItsSwingDelay) {
    buildRig();
    rifle->meleeSwingDelay = 0.2f;
    rifle->meleeDamage = 60.f;
    rifle->meleeRange = 1.5f;
    // The body's front face is at 1.5 - 0.3 = 1.2, inside the reach of 1.5. Moved to z = 3 later
    // on, it is at 2.7 and out of reach.
    TargetHealth& near = buildTarget({0.f, 0.f, 1.5f}, "Near");
    settle();
    eyeAt({0.f, kBodyHeight, 0.f});
    input->fireHold = true;
    tick(1);
    input->fireHold = false;
    EXPECT_TRUE(rifle->meleeActive());
    tick(10); // 0.17 s: still swinging
    EXPECT_TRUE(near.hits.empty());
    // The 0.2 s delay is 12 frames, so the hit falls between the 10 frames already ticked and the
    // 13 reached here.
    tick(3);
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_FLOAT_EQ(near.hits[0].amount, 60.f);
    EXPECT_EQ(rifle->bulletsLeft, rifle->bulletsPerClip); // swings spend nothing
    // Out of reach: the swing hits nothing.
    near.gameObject().transform().setPosition({0.f, 0.f, 3.f});
    // A second's wait lets the first swing finish before the next one is started.
    tick(60);
    rifle->fire();
    tick(20);
    EXPECT_EQ(near.hits.size(), 1u);
}

TEST_F(KitWeaponTest, CloneCopiesTheSettingsButNotTheReload) {
    buildRig();
    settle();
    // Unusual values for rounds and damage show that the clone took them from this rifle, and the
    // partly empty magazine allows the reload to start.
    rifle->bulletsLeft = 3;
    rifle->damage = 33.f;
    ASSERT_TRUE(rifle->reload());
    // Copied in the middle of a reload: the original must carry on with it, while the copy starts
    // without one and keeps the 3 rounds.
    GameObject& copy = scene().instantiate(rifle->gameObject(), nullptr);
    const KitWeapon* clone = copy.getComponent<KitWeapon>();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(rifle->reloading());
    EXPECT_FALSE(clone->reloading());
    EXPECT_FLOAT_EQ(clone->damage, 33.f);
    EXPECT_EQ(clone->bulletsLeft, 3);
    EXPECT_EQ(clone->weaponNumber, 1);
    EXPECT_EQ(clone->shotsFired(), 0);
}

} // namespace
} // namespace strike::test
