/*
 * Checks the player's rules for firing, taking damage and zooming by changing one condition at a
 * time on a settled rig. Automatic fire works through the same fireHold flag a button would set,
 * so tests write the flag, tick, and read back what the player made of it. Damage is applied by
 * direct calls and read without a tick, while zoom and fire need a frame to take effect.
 */
#include "KitTestRig.h"

#include <cmath>
#include <limits>

namespace strike::test {
namespace {

using KitPlayerTest = KitRig;

// The integer 1 under "isManualShoot" lets the aim drive fireHold, whereas 0, a missing key or a
// string leaves the button alone. In the rows that are on, fireBefore is the opposite of
// fireAfter, so a pass proves that the flag was written.
TEST_F(KitPlayerTest, AutomaticFireHoldsFireOnlyWhileAnEnemyIsUnderTheAim) {
    enum class Stored { Absent, Int, String };
    struct Case {
        const char* name;
        Stored kind;
        int value;
        const char* text;
        glm::vec3 eye;
        bool thirdPerson;
        bool fireBefore;
        bool fireAfter;
    } cases[] = {
        {"on, enemy under the aim", Stored::Int, 1, "", {0.f, kBodyHeight, 0.f}, false, false, true},
        {"on, open floor ahead", Stored::Int, 1, "", {-6.f, kBodyHeight, 0.f}, false, true, false},
        {"on, enemy behind the wall", Stored::Int, 1, "", {5.f, kBodyHeight, 0.f}, false, true, false},
        {"on, third person", Stored::Int, 1, "", {0.f, kBodyHeight, 0.f}, true, true, false},
        {"off (0)", Stored::Int, 0, "", {0.f, kBodyHeight, 0.f}, false, false, false},
        {"off (absent)", Stored::Absent, 0, "", {0.f, kBodyHeight, 0.f}, false, false, false},
        {"off (string YES)", Stored::String, 0, "YES", {0.f, kBodyHeight, 0.f}, false, false, false},
        {"off keeps a held button", Stored::String, 0, "YES", {-6.f, kBodyHeight, 0.f}, false, true, true},
    };
    buildRig();
    buildTarget();
    buildTarget({5.f, 0.f, 8.f}, "Behind Wall");
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the row, so the key is removed first; otherwise the absent row would
        // read the value set before it.
        prefs->deleteKey("isManualShoot");
        if (c.kind == Stored::Int) prefs->setInt("isManualShoot", c.value);
        if (c.kind == Stored::String) prefs->setString("isManualShoot", c.text);
        look->thirdPerson = c.thirdPerson;
        eyeAt(c.eye);
        input->fireHold = c.fireBefore;
        tick(1);
        EXPECT_EQ(input->fireHold, c.fireAfter);
        look->thirdPerson = false;
        input->fireHold = false;
        tick(1);
    }
    // The flag follows the aim: turning away from the enemy lets go of fire.
    prefs->setInt("isManualShoot", 1);
    eyeAt({0.f, kBodyHeight, 0.f});
    tick(1);
    EXPECT_TRUE(input->fireHold);
    // Look input times sensitivity is degrees per frame, so a single frame with this value turns
    // the view by 90 degrees. It is zeroed after that frame to stop the turn.
    input->lookX = 90.f / look->sensitivity;
    tick(1);
    input->lookX = 0.f;
    tick(1);
    EXPECT_FALSE(input->fireHold);
}

TEST_F(KitPlayerTest, DeathComesOnceAndCallsTheHookOnce) {
    buildRig();
    int deaths = 0;
    player->onDeath = [&] { ++deaths; };
    settle();
    struct Step {
        float amount;
        float hitPointsAfter;
        int deathsAfter;
    } steps[] = {
        {-10.f, 100.f, 0}, {std::numeric_limits<float>::quiet_NaN(), 100.f, 0},
        {40.f, 60.f, 0},   {59.5f, 0.5f, 0},
        {80.f, 0.f, 1}, // clamped at 0
        {10.f, 0.f, 1}, // the dead take no more
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.amount);
        player->applyDamage(s.amount, &view->transform(), false);
        EXPECT_FLOAT_EQ(player->hitPoints, s.hitPointsAfter);
        EXPECT_EQ(deaths, s.deathsAfter);
    }
    EXPECT_TRUE(player->dead());
    EXPECT_EQ(player->lastAttacker(), &view->transform());
    // A dead player does not fire.
    input->fireHold = true;
    tick(10);
    EXPECT_EQ(rifle->shotsFired(), 0);
}

TEST_F(KitPlayerTest, ZoomsOnlyWithAGunRaisedAndNotReloading) {
    buildRig();
    settle();
    input->zoomHold = true;
    tick(1);
    EXPECT_TRUE(player->zoomed());
    // A full magazine refuses to reload, so some rounds are taken out first.
    rifle->bulletsLeft = 10;
    ASSERT_TRUE(rifle->reload());
    tick(1);
    EXPECT_FALSE(player->zoomed());
    // zoomHold has stayed true since the start, so the zoom returns by itself once the reload is
    // over.
    tick(120);
    EXPECT_TRUE(player->zoomed());
    rack->startSelectWeapon(3);
    tick(1);
    EXPECT_FALSE(player->zoomed()); // switching
    tick(60);
    EXPECT_FALSE(player->zoomed()); // a grenade has no sights
}

} // namespace
} // namespace strike::test
