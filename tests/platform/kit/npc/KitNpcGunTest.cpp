/*
 * Fires NPC guns inside a stepped test scene and checks what each shot leaves behind: hit points
 * lost, tracers, muzzle flashes and gunfire reports. A test lets the rig settle, builds its
 * characters, aims through the character's lastVisibleTargetPosition and calls Fire(). The first
 * shot lands inside that call, while later shots of a burst with a positive interval need frames
 * to pass. Effects and reports belong to the scene and outlive a single shot, so table tests
 * compare with counts taken beforehand or read the newest entry.
 */
#include "NpcTestRig.h"

#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/kit/KitGunfire.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace strike::test {
namespace {

using KitNpcGunTest = NpcRig;

// Shots keep to the burst's own schedule and not to the frame that fired the previous one. At 60
// frames per second, 0.125 s is 7.5 frames, so shots fall due at 0, 7.5, 15 and 22.5 and land on
// frames 0, 8, 15 and 23; counting again from frame 8 would give 16 and 24. At 0.01 s the due
// times are 0, 0.6, 1.2 and 1.8 frames, so two shots share frame 2.
TEST_F(KitNpcGunTest, BurstFiresItsShotsAtTheFireRateAndDamagesThePlayer) {
    struct Case {
        const char* name;
        int burst;
        float fireRate;
        std::vector<int> frames; // frames after Fire with a shot, one entry per shot
    } cases[] = {
        {"three at 0.1 s", 3, 0.1f, {0, 6, 12}},
        {"four at 0.125 s", 4, 0.125f, {0, 8, 15, 23}},
        {"single shot", 1, 0.1f, {0}},
        {"faster than the frame rate", 4, 0.01f, {0, 1, 2, 2}},
    };
    settle();
    Npc npc = buildNpc("Shooter", {0.f, 0.f, 8.f});
    npc.gun->damage = 1.f; // one point per shot: the frames list counts shots
    tick(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->hitPoints = 100.f;
        npc.gun->burstLength = c.burst;
        npc.gun->fireRate = c.fireRate;
        npc.character->lastVisibleTargetPosition = playerChest();
        // The gun is reused for all cases and its shot count keeps growing, so only the difference
        // belongs to this burst.
        const int before = npc.gun->shotsFired();
        const std::size_t reports = KitGunfire::of(scene()).size();
        // Frames after Fire (0: the call itself) at which the player lost a point, one per shot.
        std::vector<int> frames;
        float last = player->hitPoints;
        EXPECT_TRUE(npc.gun->Fire());
        // Forty frames outlast the longest burst, which ends on frame 23, so a surplus shot would
        // show up too.
        for (int f = 0; f <= 40; ++f) {
            if (f > 0) tick(1);
            // A frame may hold several shots. The loss is rounded to whole points, and the frame
            // number is entered once for each.
            for (int n = static_cast<int>(std::lround(last - player->hitPoints)); n > 0; --n)
                frames.push_back(f);
            last = player->hitPoints;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(npc.gun->shotsFired() - before, c.burst);
        EXPECT_FLOAT_EQ(player->hitPoints, 100.f - static_cast<float>(c.burst));
        EXPECT_EQ(player->lastAttacker(), &npc.object->transform());
        EXPECT_FALSE(player->lastDamageWasMelee());
        EXPECT_FALSE(npc.gun->firing());
        // Every shot is heard like the player's own, as an enemy's.
        ASSERT_EQ(KitGunfire::of(scene()).size(), std::min(KitGunfire::kKept, reports + c.burst));
        EXPECT_FALSE(KitGunfire::of(scene())[0].byPlayer);
    }
}

// A shot follows the stored aim position, not the player: aiming 3 units to the side misses, and a
// wall on the line stops the shot before it reaches the player.
TEST_F(KitNpcGunTest, ShotsGoTowardTheLastVisiblePositionAndStopAtCover) {
    struct Case {
        const char* name;
        glm::vec3 playerAt;
        glm::vec3 shooterAt;
        glm::vec3 aim; // lastVisibleTargetPosition; NaN x: the player's chest
        bool hurts;
        // The value -100 marks a shot that hits nothing; the tracer's length is then checked
        // against the gun's range. The wall case expects the wall's face on the shooter's side,
        // its centre plus half its depth.
        float tracerEndZ; // where the shot stopped
    } cases[] = {
        {"at the player", {0.f, 0.f, 0.f}, {0.f, 0.f, 8.f}, {NAN, 0.f, 0.f}, true, 0.35f},
        {"beside the player", {0.f, 0.f, 0.f}, {0.f, 0.f, 8.f}, {3.f, 1.6f, 0.f}, false, -100.f},
        {"player behind the wall",
         {5.f, 0.f, 0.f},
         {5.f, 0.f, 8.f},
         {NAN, 0.f, 0.f},
         false,
         kWallCenter.z + kWallHalf.z},
    };
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->hitPoints = 100.f;
        player->transform().setPosition(c.playerAt);
        // The moved player gets two frames to take its new place before the chest position is read
        // and the shot is traced.
        tick(2);
        Npc npc = buildNpc(c.name, c.shooterAt);
        npc.gun->burstLength = 1;
        // NaN compares unequal even to itself, so the marker has to be found with isnan.
        npc.character->lastVisibleTargetPosition = std::isnan(c.aim.x) ? playerChest() : c.aim;
        const std::size_t flashes = VisualEffects::of(scene()).muzzleFlashes().size();
        ASSERT_TRUE(npc.gun->Fire());
        EXPECT_EQ(player->hitPoints < 100.f, c.hurts);
        const auto& tracers = VisualEffects::of(scene()).tracers();
        ASSERT_GT(tracers.size(), 0u);
        // Tracers of earlier cases may still be listed; the last entry is the one just fired.
        const TracerEffect& t = tracers[tracers.size() - 1];
        EXPECT_NEAR(glm::distance(t.from, npc.gun->shotOrigin()), 0.f, 1e-4f);
        const glm::vec3 aim = npc.character->lastVisibleTargetPosition;
        const glm::vec3 dir = glm::normalize(aim - t.from);
        // A dot product of 0.9999 allows about 0.8 degrees between the shot and the aim.
        EXPECT_GT(glm::dot(glm::normalize(t.to - t.from), dir), 0.9999f) << "the shot follows the aim";
        if (c.tracerEndZ > -100.f) {
            EXPECT_NEAR(t.to.z, c.tracerEndZ, 0.1f);
        } else {
            EXPECT_NEAR(glm::distance(t.from, t.to), npc.gun->range, 1e-2f) << "a miss runs the gun's range";
        }
        // The list of flashes is capped, so once it is full a new shot no longer makes it longer.
        EXPECT_EQ(VisualEffects::of(scene()).muzzleFlashes().size(),
                  std::min(flashes + 1, VisualEffects::kMaxMuzzleFlashes));
        // The first two cases put their shooter at the same spot, so the old one has to be gone
        // before the next is built.
        scene().destroy(*npc.object);
        tick(1);
    }
}

// The flash renderer shows with a shot and hides flashSeconds later, also for a shot fired after
// the gun stood idle for a while.
TEST_F(KitNpcGunTest, MuzzleFlashShowsForItsTimeAfterEachShot) {
    settle();
    Npc npc = buildNpc("Shooter", {0.f, 0.f, 8.f});
    MeshRenderer& flash =
        scene().createObject("Flash", &npc.object->transform()).addComponent<MeshRenderer>();
    flash.visible = false;
    npc.gun->muzzleFlash = &flash;
    npc.gun->burstLength = 1;
    npc.gun->flashSeconds = 0.1f; // 6 frames
    npc.character->lastVisibleTargetPosition = playerChest();
    for (const char* when : {"first shot", "after standing idle"}) {
        SCOPED_TRACE(when);
        // Half a second without a shot. In the second round this shows that the flash time counts
        // from the new shot and not from the last one.
        tick(30);
        ASSERT_TRUE(npc.gun->Fire());
        EXPECT_TRUE(flash.visible);
        // Five of the six frames have passed and the flash still shows; the sixth hides it.
        tick(5);
        EXPECT_TRUE(flash.visible);
        tick(1);
        EXPECT_FALSE(flash.visible);
    }
}

TEST_F(KitNpcGunTest, SpreadScattersShotsInsideItsCone) {
    settle();
    Npc npc = buildNpc("Shooter", {0.f, 0.f, 8.f});
    npc.gun->spread = 3.f;
    npc.gun->burstLength = 12;
    // With no time between shots the whole burst leaves inside Fire(), so twelve tracers can be
    // read without stepping a frame.
    npc.gun->fireRate = 0.f;
    npc.character->lastVisibleTargetPosition = playerChest();
    const glm::vec3 aim = glm::normalize(playerChest() - npc.gun->shotOrigin());
    ASSERT_TRUE(npc.gun->Fire());
    const auto& tracers = VisualEffects::of(scene()).tracers();
    ASSERT_EQ(tracers.size(), 12u);
    float widest = 0.f;
    for (std::size_t i = 0; i < tracers.size(); ++i) {
        // Rounding can lift the dot product of two unit vectors just above 1, where acos returns
        // NaN; min prevents that.
        const float angle = glm::degrees(
            std::acos(std::min(1.f, glm::dot(glm::normalize(tracers[i].to - tracers[i].from), aim))));
        EXPECT_LE(angle, 3.f + 1e-3f);
        widest = std::max(widest, angle);
    }
    // The upper bound alone would also pass if spread were ignored and all shots went straight.
    EXPECT_GT(widest, 0.2f) << "shots scatter";
}

TEST_F(KitNpcGunTest, FireIsRefusedWhileABurstRunsOrTheGunIsOff) {
    settle();
    Npc npc = buildNpc("Shooter", {0.f, 0.f, 8.f});
    npc.gun->fireRate = 0.1f;
    npc.gun->burstLength = 3;
    npc.character->lastVisibleTargetPosition = playerChest();
    ASSERT_TRUE(npc.gun->Fire());
    EXPECT_FALSE(npc.gun->Fire()) << "one burst at a time";
    tick(30);
    // The refused call neither restarted nor lengthened the burst: three shots, not more.
    EXPECT_EQ(npc.gun->shotsFired(), 3);
    npc.gun->setEnabled(false);
    EXPECT_FALSE(npc.gun->Fire());
    npc.gun->setEnabled(true);
    ASSERT_TRUE(npc.gun->Fire());
    npc.gun->setEnabled(false); // switching it off ends the burst
    npc.gun->setEnabled(true);
    tick(30);
    // Three shots from the first burst and one fired inside the last Fire(). The other two were
    // dropped, and switching the gun on again does not resume them.
    EXPECT_EQ(npc.gun->shotsFired(), 4);
}

TEST_F(KitNpcGunTest, BiteHurtsThePlayerOnlyWithinReachAsAMeleeHit) {
    struct Case {
        const char* name;
        float distance; // of the dog's mouth from the player's chest, along z
        bool hurts;
    } cases[] = {
        {"close", 1.f, true},
        {"at the edge of reach", 1.75f, true},
        {"out of reach", 2.5f, false},
    };
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->hitPoints = 100.f;
        const glm::vec3 chest = playerChest();
        Npc dog = buildNpc(c.name, {0.f, 0.f, chest.z + c.distance});
        // The dog stands at height 0, so its mouth is at the chest's height and the distance to
        // the chest is c.distance alone, to be compared with the reach of 1.8.
        dog.character->eyeHeight = chest.y; // the mouth level with the chest
        dog.gun->meleeRange = 1.8f;
        dog.gun->damage = 12.f;
        dog.gun->burstLength = 1;
        dog.character->lastVisibleTargetPosition = chest;
        const std::size_t reports = KitGunfire::of(scene()).size();
        const std::size_t tracers = VisualEffects::of(scene()).tracers().size();
        // Fire() succeeds even when the bite falls short; only the damage depends on reach.
        ASSERT_TRUE(dog.gun->Fire());
        EXPECT_FLOAT_EQ(player->hitPoints, c.hurts ? 88.f : 100.f);
        // A bite that misses records no damage, so the flag would still describe an earlier hit.
        if (c.hurts) {
            EXPECT_TRUE(player->lastDamageWasMelee());
        }
        EXPECT_EQ(KitGunfire::of(scene()).size(), reports) << "a bite is not gunfire";
        EXPECT_EQ(VisualEffects::of(scene()).tracers().size(), tracers);
        scene().destroy(*dog.object);
        tick(1);
    }
}

TEST_F(KitNpcGunTest, ShotAtAnotherCharacterHurtsItByItsHitLocation) {
    settle();
    Npc shooter = buildNpc("Shooter", {0.f, 0.f, 8.f}, 2);
    Npc other = buildNpc("Other", {0.f, 0.f, 3.f}, 1);
    // The multiplier sits on the body that is hit, not on the health: 10 damage times 2 takes 100
    // down to 80.
    other.body->getComponent<KitHitLocation>()->damageMultiplier = 2.f;
    shooter.gun->damage = 10.f;
    shooter.gun->burstLength = 1;
    other.health->hitPoints = 100.f;
    other.health->setEnabled(false);
    other.health->setEnabled(true); // takes 100 as its initial hit points
    // The aim lies above the player's chest, on a line that passes through the other character at
    // z 3 on its way from z 8.
    shooter.character->lastVisibleTargetPosition = playerChest() + glm::vec3(0.f, 0.6f, 0.f);
    ASSERT_TRUE(shooter.gun->Fire());
    EXPECT_FLOAT_EQ(other.health->hitPoints, 80.f);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.f) << "the character in between took the shot";
    EXPECT_FLOAT_EQ(other.character->attackedTime, engine.clock().time());
}

} // namespace
} // namespace strike::test
