// The first-person weapon models and their motion, on the rig the gameplay scene builds.

#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitInput.h"
#include "scenes/visual/WeaponModel.h"
#include "tests/game/visual/ViewRig.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <set>

namespace strike::test::visual {
namespace {

using gameplay_scene::ViewModelMotion;
using gameplay_scene::WeaponStyle;

// Counts the given transform itself as well as its descendants, so a model with a renderer on its
// root and three parts gives 4.
int countRenderers(Transform& t) {
    int n = t.gameObject().getComponent<MeshRenderer>() ? 1 : 0;
    for (Transform* child : t.children())
        n += countRenderers(*child);
    return n;
}

// Climbs the parents starting from t itself, so the root counts as under itself. A null t gives
// false.
bool isUnder(const Transform* t, const Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

TEST(WeaponModel, EveryShippedWeaponGetsAModelOfSeveralPartsWithItsMuzzleAtTheFront) {
    ViewRig v;
    // Fatal, because the loop pairs gun i with weapon record i and would otherwise index past the
    // shorter list.
    ASSERT_EQ(v.rig.guns.size(), v.content.weapons.size());
    std::set<WeaponStyle> styles;
    for (std::size_t i = 0; i < v.content.weapons.size(); ++i) {
        const WeaponRecord& record = v.content.weapons[i];
        SCOPED_TRACE(record.weaponName);
        const KitWeapon& w = *v.rig.guns[i];
        Transform* model = w.transform().find("View Model");
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->gameObject().getComponent<ViewModelMotion>(), nullptr);
        EXPECT_EQ(w.gameObject().getComponent<MeshRenderer>(), nullptr) << "the look lives on the model only";
        EXPECT_GE(countRenderers(*model), 4);
        ASSERT_NE(w.muzzle.get(), nullptr);
        EXPECT_TRUE(isUnder(w.muzzle.get(), *model));
        EXPECT_GT(w.muzzle->localPosition().z, 0.15f) << "the barrel points away from the eye";
        styles.insert(gameplay_scene::weaponStyleOf(record));
    }
    // The styles the shipped weapons must cover between them. Others, such as Smg and Knife, may
    // be missing without failing the test.
    for (WeaponStyle s : {WeaponStyle::Pistol, WeaponStyle::Rifle, WeaponStyle::Shotgun, WeaponStyle::Sniper,
                          WeaponStyle::Lmg})
        EXPECT_TRUE(styles.count(s)) << "style " << static_cast<int>(s) << " missing from the shipped guns";
    for (const KitWeapon* g : v.rig.grenades)
        EXPECT_GE(countRenderers(*g->transform().find("View Model")), 4);
}

TEST(WeaponModel, StyleFollowsTheModelNameThenTheKitNumbers) {
    struct Case {
        const char* model;
        int magazine, pellets;
        float range;
        bool automatic, melee;
        WeaponStyle expected;
    };
    // Some rows differ in little, to pin down what decides. Two automatics with 30 rounds and one
    // pellet become an Smg at range 30 and a Rifle at range 60. The name "custom" matches no
    // style, so the numbers decide there as they do for an empty name.
    const Case cases[] = {
        {"sniper_x", 30, 1, 20.f, true, false, WeaponStyle::Sniper}, // the name wins over the numbers
        {"lmg_y", 8, 1, 10.f, false, false, WeaponStyle::Lmg},
        {"", 8, 8, 15.f, false, false, WeaponStyle::Shotgun},
        {"", 100, 1, 70.f, true, false, WeaponStyle::Lmg},
        {"", 5, 1, 150.f, false, false, WeaponStyle::Sniper},
        {"", 12, 1, 35.f, false, false, WeaponStyle::Pistol},
        {"custom", 30, 1, 30.f, true, false, WeaponStyle::Smg},
        {"", 30, 1, 60.f, true, false, WeaponStyle::Rifle},
        {"", 0, 1, 2.f, false, true, WeaponStyle::Knife},
    };
    for (const Case& c : cases) {
        WeaponRecord r;
        r.model = c.model;
        r.kit.magazine = c.magazine;
        r.kit.pellets = c.pellets;
        r.kit.range = c.range;
        r.kit.automatic = c.automatic;
        r.kit.melee = c.melee;
        EXPECT_EQ(gameplay_scene::weaponStyleOf(r), c.expected) << c.model << " mag " << c.magazine;
    }
}

TEST(ViewModelMotion, RecoilKicksBackAndUpThenIsAtRestWithinItsRecoveryTime) {
    ViewRig v;
    for (int number : {1, 3, 8}) {
        KitWeapon& w = v.draw(number);
        SCOPED_TRACE(w.gameObject().name());
        ViewModelMotion& m = v.motion(w);
        // Rest position, weapon pose and aim are recorded after the draw and before the shot, as
        // the baseline for the checks below.
        const glm::vec3 rest = v.viewModel(w).transform().localPosition();
        const glm::vec3 weaponPose = w.transform().localPosition();
        const glm::vec3 aim = w.aimDirection();
        ASSERT_TRUE(w.fire());
        v.tick();
        // After a single tick at least half of the kick must remain. With a recoilBack of 0.06,
        // the offset has to be below -0.03.
        EXPECT_LT(m.offset().z, -0.5f * m.recoilBack) << "kicked back toward the eye";
        EXPECT_GT(m.offset().y, 0.f);
        EXPECT_LT(m.tiltDegrees().x, 0.f) << "muzzle up";
        EXPECT_LT(v.viewModel(w).transform().localPosition().z, rest.z);
        // Rounded up to whole frames: a recovery lasting 2.5 steps counts as 3. The tick after the
        // shot is the first of them, the loop runs the other two, and the tick after the loop is
        // one to spare.
        const int recoveryFrames = static_cast<int>(std::ceil(m.recoilRecovery / kDt));
        float previous = m.recoilAmount();
        for (int f = 1; f < recoveryFrames; ++f) {
            v.tick();
            EXPECT_LE(m.recoilAmount(), previous) << "frame " << f;
            previous = m.recoilAmount();
        }
        v.tick();
        // Exactly zero, so the recoil has to end and not merely fade toward nothing.
        EXPECT_EQ(m.recoilAmount(), 0.f);
        EXPECT_FLOAT_EQ(glm::length(v.viewModel(w).transform().localPosition() - rest), 0.f);
        EXPECT_EQ(w.transform().localPosition(), weaponPose) << "the kit's weapon object never moves";
        EXPECT_LT(glm::length(w.aimDirection() - aim), 0.05f) << "only the kit's own view kick turns the aim";
        v.tick(30);
    }
}

TEST(ViewModelMotion, ReloadDipSpansExactlyTheKitsReloadTime) {
    ViewRig v;
    for (int number : {1, 5, 7, 8}) { // reloads of 1.3, 0.5, 2.8 and 4 seconds
        KitWeapon& w = v.draw(number);
        SCOPED_TRACE(w.gameObject().name());
        ViewModelMotion& m = v.motion(w);
        ASSERT_TRUE(w.fire());
        // Recoil raises the same y offset that the dip lowers, so the shot gets time to fade
        // before the depth is measured.
        v.tick(20);
        ASSERT_TRUE(w.reload());
        const float started = v.now();
        int frames = 0;
        float deepest = 0.f, lastProgress = 0.f, progressAtHalf = -1.f;
        // The frame limit ends the loop if a reload never finishes, so the test fails instead of
        // hanging.
        while (w.reloading() && frames < 600) {
            v.tick();
            // Leaves before reading on the tick that ends the reload. The motion is back at rest
            // by then, and its progress of 0 would overwrite the last value seen during the dip.
            if (!w.reloading()) break;
            ++frames;
            deepest = std::min(deepest, m.offset().y);
            lastProgress = m.reloadProgress();
            // The negative start value means not yet taken, so this stores the progress on the
            // first frame at or past half the reload time.
            if (progressAtHalf < 0.f && v.now() - started >= 0.5f * w.reloadTime)
                progressAtHalf = lastProgress;
            EXPECT_GT(m.tiltDegrees().z, 0.f) << "tilted throughout, frame " << frames;
        }
        EXPECT_NEAR(frames * kDt, w.reloadTime, 2.f * kDt);
        // Progress grows by about kDt / reloadTime a frame, so this allows an error of two frames
        // whatever the length of the reload.
        EXPECT_NEAR(progressAtHalf, 0.5f, 2.f * kDt / w.reloadTime);
        EXPECT_GT(lastProgress, 1.f - 3.f * kDt / w.reloadTime) << "the dip ends with the kit's reload";
        EXPECT_NEAR(deepest, -m.reloadDip, 1e-4f) << "full depth in the middle";
        EXPECT_EQ(m.reloadProgress(), 0.f);
        EXPECT_EQ(m.tiltDegrees().z, 0.f) << "back at rest once reloaded";
    }
}

TEST(ViewModelMotion, SwitchLowersTheOldWeaponThenRaisesTheNewOverItsReadyTime) {
    ViewRig v;
    KitWeapon& first = v.draw(1);
    // The list of guns counts from 0 and the rack's selection from 1, so guns[2] is the weapon
    // that startSelectWeapon(3) brings up.
    KitWeapon& second = *v.rig.guns[2];
    ViewModelMotion& down = v.motion(first);
    ViewModelMotion& up = v.motion(second);
    v.rig.rack->startSelectWeapon(3);
    float lowest = 0.f;
    while (v.rig.rack->currentWeapon() == &first) {
        v.tick();
        // Asked again because the tick itself may hand over to the new weapon. From then on the
        // old one's motion is no longer read.
        if (v.rig.rack->currentWeapon() == &first) {
            lowest = std::max(lowest, down.lowered());
            EXPECT_LT(down.offset().y, 0.f);
        }
    }
    EXPECT_GT(lowest, 0.9f) << "put away fully before the next is drawn";
    // Read straight after the handover, before another tick can raise the new weapon.
    EXPECT_GT(up.lowered(), 0.9f) << "drawn from below";
    float previous = up.lowered();
    int frames = 0;
    while (v.rig.rack->switching() && frames < 300) {
        v.tick();
        ++frames;
        EXPECT_LE(up.lowered(), previous);
        previous = up.lowered();
    }
    // Counting began at the handover, so this covers the raising alone and leaves out the time
    // spent putting the old weapon away.
    EXPECT_NEAR(frames * kDt, second.readyTime, 2.f * kDt);
    v.tick();
    EXPECT_EQ(up.lowered(), 0.f);
}

TEST(ViewModelMotion, WalkingBobsTheGunAndStandingStillDoesNot) {
    ViewRig v;
    KitWeapon& w = v.draw(3);
    ViewModelMotion& m = v.motion(w);
    // Lets the draw settle first, so the offset checked next is that of a gun held still.
    v.tick(30);
    EXPECT_FLOAT_EQ(glm::length(m.offset()), 0.f);
    v.rig.input->moveY = 1.f;
    float widest = 0.f;
    for (int f = 0; f < 90; ++f) {
        v.tick();
        widest = std::max(widest, std::abs(m.offset().x));
    }
    // Bounds the sway from both sides: with a bobAmount of 0.02, the widest must be above 0.004
    // and at most 0.02.
    EXPECT_GT(widest, 0.2f * m.bobAmount);
    EXPECT_LE(widest, m.bobAmount);
}

// Aiming down the sights narrows the view by 1.5x over 0.15 s and brings the gun to the middle
// of the view; letting go restores both the same way.
TEST(ViewModelMotion, AimingNarrowsTheViewAndCentresTheGunThenRestoresBoth) {
    ViewRig v;
    KitWeapon& gun = v.draw(1);
    const Camera& camera = *v.rig.mainCamera->getComponent<Camera>();
    const float rest = camera.fieldOfView;
    const Transform& model = v.viewModel(gun).transform();
    // Measures how far the gun is from the middle of the view, in the camera's own space, so the
    // player's position and facing play no part.
    auto sideways = [&] {
        return std::abs(v.rig.mainCamera->transform().inverseTransformPoint(model.position()).x);
    };
    const float restSide = sideways();
    // Fatal, since a gun that was already central would make the check on the aimed position prove
    // nothing.
    ASSERT_GT(restSide, 0.1f) << "at rest the gun sits to the right";

    KitInput& input = *v.rig.player->getComponent<KitInput>();
    input.zoomHold = true;
    v.tick(4); // under 0.15 s: on its way
    EXPECT_LT(camera.fieldOfView, rest);
    // Still short of the full zoom. With a field of view of 60 at rest and 40 when aimed, it must
    // lie between 40.5 and 60 here.
    EXPECT_GT(camera.fieldOfView, rest / 1.5f + 0.5f);
    v.tick(8);
    EXPECT_NEAR(camera.fieldOfView, rest / 1.5f, 1e-3f);
    EXPECT_LT(sideways(), 0.03f) << "aimed, the gun is in the middle";

    input.zoomHold = false;
    // As many ticks as the 4 and 8 spent aiming, so the way back gets the same time as the way in.
    v.tick(12);
    EXPECT_NEAR(camera.fieldOfView, rest, 1e-3f);
    EXPECT_NEAR(sideways(), restSide, 0.01f);
}

} // namespace
} // namespace strike::test::visual
