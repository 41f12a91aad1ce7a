#include "KitTestRig.h"

#include "platform/graphics/VisualEffects.h"
#include "platform/kit/KitGrenade.h"
#include "platform/kit/KitGunfire.h"

namespace strike::test {
namespace {

using KitGrenadeTest = KitRig;

TEST_F(KitGrenadeTest, GrenadeHoldDrawsTheGrenadeAndLettingGoThrowsIt) {
    buildRig();
    grenade->ammo = 0;         // the last one
    grenade->throwSpeed = 8.f; // lands on the 20 x 20 floor
    settle();
    ASSERT_EQ(rack->grenadeWeaponNumber, 3); // the first grenade is chosen by default
    input->grenadeHold = true;
    tick(60);
    EXPECT_EQ(rack->currentWeapon(), grenade);
    EXPECT_TRUE(rack->ready());
    EXPECT_EQ(scene().findObjectOfType<KitGrenade>(), nullptr); // held, not thrown
    input->grenadeHold = false;
    tick(1);
    KitGrenade* thrown = scene().findObjectOfType<KitGrenade>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(grenade->bulletsLeft, 0);
    EXPECT_GT(thrown->velocity().z, 7.f);
    EXPECT_GT(thrown->velocity().y, 0.f); // thrown a little upward
    // The last grenade gone, the rifle comes back.
    tick(60);
    EXPECT_EQ(rack->currentWeapon(), rifle);
    // It lands and comes to rest on the floor before its fuse runs out.
    tick(60);
    ASSERT_EQ(scene().findObjectOfType<KitGrenade>(), thrown);
    EXPECT_TRUE(thrown->resting());
    EXPECT_NEAR(thrown->transform().position().y, grenade->grenade.radius, 0.02f);
    EXPECT_GT(thrown->transform().position().z, 3.f);
    tick(60);
    EXPECT_EQ(scene().findObjectOfType<KitGrenade>(), nullptr);
    EXPECT_EQ(VisualEffects::of(scene()).explosions().size(), 1u);
}

TEST_F(KitGrenadeTest, BlastHurtsEveryoneInItsRadiusOnceAndAFlashBangOnlyFlashes) {
    struct Case {
        const char* name;
        bool flashBang;
        int nearHits;
        int flashes;
    } cases[] = {{"frag", false, 1, 0}, {"flash-bang", true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetHealth& near = buildTarget({0.f, 0.f, 3.f}, "Near");
        TargetHealth& far = buildTarget({0.f, 0.f, 9.5f}, "Far");
        GameObject& object = scene().createObject("Thrown");
        object.transform().setPosition({0.f, 0.1f, 0.f});
        KitGrenade& g = object.addComponent<KitGrenade>();
        g.settings.flashBang = c.flashBang;
        g.thrownByPlayer = true;
        int flashes = 0;
        g.onFlash = [&](const KitFlash& f) {
            ++flashes;
            EXPECT_FLOAT_EQ(f.radius, g.settings.flashRadius);
            EXPECT_TRUE(f.byPlayer);
        };
        g.launch(glm::vec3(0.f));
        const float blastDamage = g.settings.blastDamage; // the grenade is gone after going off
        const int fuseFrames = static_cast<int>(g.settings.fuseTime / kFrame + 0.5f);
        tick(fuseFrames - 2);
        ASSERT_FALSE(g.exploded());
        tick(3);
        ASSERT_EQ(near.hits.size(), static_cast<std::size_t>(c.nearHits)); // body and head: one hit
        if (c.nearHits > 0) {
            EXPECT_TRUE(near.hits[0].explosion);
            EXPECT_TRUE(near.hits[0].byPlayer);
            EXPECT_GT(near.hits[0].amount, 0.f);
            EXPECT_LT(near.hits[0].amount, blastDamage);
        }
        EXPECT_TRUE(far.hits.empty()); // 9.5 units away, the blast reaches 6
        EXPECT_EQ(flashes, c.flashes);
        EXPECT_NE(KitGunfire::of(scene()).heard({0.f, 1.f, 20.f}, 30.f, 0.f), nullptr);
        scene().destroy(near.gameObject());
        scene().destroy(far.gameObject());
        tick(1);
        EXPECT_EQ(scene().findObjectOfType<KitGrenade>(), nullptr);
    }
}

} // namespace
} // namespace strike::test
