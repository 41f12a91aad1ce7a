/*
 * Checks how the rack picks its first weapon, swaps one weapon for another and throws a grenade
 * without giving up the gun. A swap runs over many frames: the old weapon lowers, the current
 * weapon changes, the new one rises, and only then is the rack ready. The tests therefore tick to
 * either side of these moments and read currentWeapon(), switching() and ready() there.
 */
#include "KitTestRig.h"

namespace strike::test {
namespace {

using KitWeaponRackTest = KitRig;

// Stands in for a mission controller that picks the first weapon when it wakes.
class FirstWeaponPicker final : public Component {
public:
    explicit FirstWeaponPicker(KitWeaponRack& rack, int number) : rack_(&rack), number_(number) {}

protected:
    // Writing the number is all this does; whether it has any effect depends on the rack not
    // having run its start step yet.
    void awake() override { rack_->firstWeapon = number_; }

private:
    Ref<KitWeaponRack> rack_;
    int number_;
};

TEST_F(KitWeaponRackTest, FirstWeaponIsReadAtTheKitsStartStep) {
    buildRig();
    // Woken after the rack, in the same frame: the rack has not started yet, so it is honoured.
    scene().createObject("Mission").addComponent<FirstWeaponPicker>(*rack, 2);
    tick(1);
    ASSERT_NE(rack->currentWeapon(), nullptr);
    EXPECT_EQ(rack->currentWeapon()->weaponNumber, 2);
    EXPECT_TRUE(pistol->gameObject().activeSelf());
    EXPECT_FALSE(rifle->gameObject().activeSelf());
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    // Set after the start step, it changes nothing.
    scene().createObject("Late").addComponent<FirstWeaponPicker>(*rack, 1);
    tick(30);
    EXPECT_EQ(rack->currentWeapon()->weaponNumber, 2);
}

TEST_F(KitWeaponRackTest, SelectWeaponLowersTheOldOneThenRaisesTheNewOne) {
    buildRig();
    eyeAt({0.f, kBodyHeight, 0.f});
    settle();
    ASSERT_TRUE(rack->ready());
    // Adding 0.5 before the cast rounds to the nearest frame. A quotient of 14.9999 becomes 15,
    // where plain truncation would give 14.
    const int lowerFrames = static_cast<int>(rack->switchDuration / kFrame + 0.5f);
    const int raiseFrames = static_cast<int>(pistol->readyTime / kFrame + 0.5f);
    rack->startSelectWeapon(2);
    input->fireHold = true; // held throughout: nothing fires until the pistol is up
    // Stops one frame before the change is due, while the rifle is still current; the two further
    // ticks below go one frame past it.
    tick(lowerFrames - 1);
    EXPECT_EQ(rack->currentWeapon(), rifle);
    EXPECT_TRUE(rack->switching());
    EXPECT_EQ(rifle->shotsFired(), 0);
    tick(2);
    EXPECT_EQ(rack->currentWeapon(), pistol);
    EXPECT_TRUE(pistol->gameObject().activeSelf());
    EXPECT_FALSE(rifle->gameObject().activeSelf());
    EXPECT_NEAR(rack->weaponSwitchTime(), engine.clock().time(), 2.f * kFrame);
    EXPECT_FALSE(rack->ready());
    // The pistol is semi-automatic, so fire is let go while it rises and pressed again once it is
    // ready. The single shot then comes from a fresh press.
    input->fireHold = false;
    tick(raiseFrames + 1);
    EXPECT_TRUE(rack->ready());
    input->fireHold = true;
    tick(1);
    EXPECT_EQ(pistol->shotsFired(), 1);
    EXPECT_EQ(rifle->shotsFired(), 0);
}

TEST_F(KitWeaponRackTest, NewerSelectionTakesOverAndUnknownNumbersChangeNothing) {
    buildRig();
    settle();
    rack->startSelectWeapon(2);
    tick(5);
    rack->startSelectWeapon(1); // changed mind while the rifle lowers
    // A full second is long enough for the dropped switch to pistol to show itself if it were
    // still running.
    tick(60);
    EXPECT_EQ(rack->currentWeapon(), rifle);
    EXPECT_TRUE(rack->ready());
    EXPECT_FALSE(pistol->gameObject().activeSelf());

    // A number no weapon carries must leave the rifle up and the rack ready, and the log names the
    // numbers it does hold.
    rack->startSelectWeapon(9);
    tick(60);
    EXPECT_EQ(rack->currentWeapon(), rifle);
    EXPECT_TRUE(rack->ready());
    EXPECT_TRUE(
        Log::contains("KitWeaponRack::selectWeapon: 'Weapons' has no weapon number 9 (it holds 1, 2, 3)"));
}

TEST_F(KitWeaponRackTest, OffhandThrowKeepsTheGunAndThrowsOneGrenade) {
    buildRig();
    settle();
    rack->startSelectWeapon(3, true, false);
    EXPECT_TRUE(rack->offhandThrowActive());
    // 90 frames are 1.5 seconds, which leaves time for the grenade's 0.2 second ready time and 0.5
    // second reload.
    tick(90);
    EXPECT_FALSE(rack->offhandThrowActive());
    EXPECT_TRUE(rack->ready());
    EXPECT_EQ(rack->currentWeapon(), rifle);
    // The rig starts the grenade with 1 loaded and 2 in reserve. One throw leaves 2, and the sum
    // stays the same whether or not the next one has been loaded.
    EXPECT_EQ(grenade->bulletsLeft + grenade->ammo, 2);
    EXPECT_NE(scene().findObjectOfType<KitGrenade>(), nullptr);
}

} // namespace
} // namespace strike::test
