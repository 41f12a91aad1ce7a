#pragma once
// A small kit fixture built in code: a 20 x 20 floor (top at y = 0) with a wall segment, baked
// into a navigation mesh and present as colliders on layer 0; the player rig (player object with
// input, walker, player, aim and a disabled navigation agent; a look root "View" carrying the
// camera and the weapon object with a rifle (1), a semi-automatic pistol (2) and a grenade (3));
// and a target character with a body and a head hit location in front of the player.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitDamageable.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitViewOffsets.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/kit/KitWeaponSway.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/DefaultLayerNames.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"
#include "tests/support/SolidLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace strike::test {

inline constexpr float kFrame = kFixedStep;
inline constexpr float kFloorHalf = 10.f;
// The mesh keeps the agent radius (0.5) plus up to a cell (0.2) from walls and drops.
inline constexpr float kMeshEdge = kFloorHalf - 0.7f;
inline constexpr float kEdgeTolerance = 0.15f;
// A wall segment x in [2, 8] across z = 4 (0.5 thick, 3 high).
inline const glm::vec3 kWallCenter(5.f, 1.5f, 4.f);
inline const glm::vec3 kWallHalf(3.f, 1.5f, 0.25f);
inline constexpr float kWallMeshFace = 4.f - 0.25f - 0.7f;
// The target stands 8 units ahead of the origin; its body spans y 0.4..1.6, its head is at 1.9.
inline const glm::vec3 kTargetAt(0.f, 0.f, 8.f);
inline constexpr float kBodyHeight = 1.f;
inline constexpr float kHeadHeight = 1.9f;

// A character's health that records every hit it takes.
class TargetHealth final : public Component, public KitDamageable {
public:
    struct Hit {
        float amount;
        bool byPlayer;
        bool explosion;
        Collider* body;
    };
    float hitPoints = 100.f;
    std::vector<Hit> hits;

    void applyDamage(float amount, const glm::vec3&, const glm::vec3&, Transform*, bool byPlayer,
                     bool explosion, Collider* body, float) override {
        hits.push_back({amount, byPlayer, explosion, body});
        hitPoints -= amount;
    }
    bool alive() const override { return hitPoints > 0.f; }
};

class KitRig : public ::testing::Test {
protected:
    void SetUp() override {
        KitHitLocation::setPlayerHeadShotHook([this] { ++headShots; });
        bakeLevel();
    }
    void TearDown() override { KitHitLocation::setPlayerHeadShotHook(nullptr); }

    Scene& scene() { return engine.scene(); }

    void bakeLevel() { ASSERT_TRUE(bakeFloorAndWall(scene(), kFloorHalf, kWallCenter, kWallHalf)); }

    GameObject& solid(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer = 0) {
        return solidBox(scene(), name, at, size, layer);
    }

    // The player rig, with the player's feet at `at` facing +z.
    void buildRig(const glm::vec3& at = glm::vec3(0.f)) {
        GameObject& p = scene().createObject("Player");
        p.transform().setPosition(at);
        input = &p.addComponent<KitInput>();
        agent = &p.addComponent<NavMeshAgent>();
        agent->setEnabled(false);
        mover = &p.addComponent<KitMover>();
        player = &p.addComponent<KitPlayer>();
        aim = &p.addComponent<KitAimBob>();

        view = &scene().createObject("View");
        view->transform().setPosition(at + glm::vec3(0.f, 1.6f, 0.f));
        look = &view->addComponent<KitLook>();
        view->addComponent<KitViewOffsets>();
        GameObject& camera = scene().createObject("Main Camera", &view->transform());
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();

        GameObject& weapons = scene().createObject("Weapons", &view->transform());
        rack = &weapons.addComponent<KitWeaponRack>();
        weapons.addComponent<KitWeaponSway>();
        player->weaponObject = &weapons;
        rifle = &addWeapon(weapons, "Rifle", 1);
        pistol = &addWeapon(weapons, "Pistol", 2);
        pistol->automatic = false;
        pistol->damage = 40.f;
        grenade = &addWeapon(weapons, "Grenade", 3);
        grenade->isGrenade = true;
        grenade->bulletsPerClip = 1;
        grenade->bulletsLeft = 1;
        grenade->ammo = 2;
        grenade->readyTime = 0.2f;
        grenade->reloadTime = 0.5f;
    }

    KitWeapon& addWeapon(GameObject& weapons, const std::string& name, int number) {
        GameObject& o = scene().createObject(name, &weapons.transform());
        KitWeapon& w = o.addComponent<KitWeapon>();
        w.weaponNumber = number;
        w.spread = w.zoomSpread = 0.f;
        w.recoil = 0.f;
        return w;
    }

    // A character at `at` with a body and a head location on the enemies' layer.
    TargetHealth& buildTarget(const glm::vec3& at = kTargetAt, const std::string& name = "Target") {
        GameObject& root = scene().createObject(name);
        root.transform().setPosition(at);
        TargetHealth& health = root.addComponent<TargetHealth>();
        GameObject& body = scene().createObject("Body", &root.transform());
        body.setLayer(KitLayers::kEnemy);
        body.transform().setLocalPosition({0.f, kBodyHeight, 0.f});
        body.addComponent<BoxCollider>(glm::vec3(1.f, 1.2f, 0.6f));
        body.addComponent<KitHitLocation>(KitHitLocation::kBodyMultiplier);
        GameObject& head = scene().createObject("Head", &root.transform());
        head.setLayer(KitLayers::kEnemy);
        head.transform().setLocalPosition({0.f, kHeadHeight, 0.f});
        head.addComponent<SphereCollider>(0.25f);
        head.addComponent<KitHitLocation>(KitHitLocation::kHeadMultiplier, true);
        return health;
    }

    // Puts the eye (the look root, which carries the camera and the weapons) at `at`.
    void eyeAt(const glm::vec3& at) { view->transform().setPosition(at); }

    void tick(int frames = 1) { tickFrames(engine, frames); }
    // Ticks until `done` holds after a frame; returns the frames ticked, or -1.
    int tickUntil(const std::function<bool()>& done, int maxFrames) {
        return test::tickUntil(engine, done, maxFrames);
    }
    // Lets every start step run and the first weapon rise.
    void settle() { tick(30); }

    QuietLog quiet;
    DefaultLayerNames layerNames;
    Engine engine{3};
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::inMemory();
    CurrentPreferenceStore currentPrefs{prefs.get()};
    int headShots = 0;

    KitInput* input = nullptr;
    NavMeshAgent* agent = nullptr;
    KitMover* mover = nullptr;
    KitPlayer* player = nullptr;
    KitAimBob* aim = nullptr;
    GameObject* view = nullptr;
    KitLook* look = nullptr;
    KitWeaponRack* rack = nullptr;
    KitWeapon* rifle = nullptr;
    KitWeapon* pistol = nullptr;
    KitWeapon* grenade = nullptr;
};

} // namespace strike::test
