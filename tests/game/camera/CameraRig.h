#pragma once
// The camera's fixture: a 30 x 30 floor (top at y = 0, layer 0) baked into a navigation mesh, and
// the player rig laid out as in a mission:
//
//   "Player"        KitInput, KitMover, KitPlayer, KitAimBob; feet at the origin facing +z
//   "Camera Rig"    KitLook, KitViewOffsets
//     "Main Camera" CameraControl (playerObj = Player, shoulder offset (0.5, 1), clip mask layer 0)
//       "Weapons"   KitWeaponSway, KitWeaponRack with one rifle (kit weapon 1)
//
// Input is fed by a ScriptedInputSource (the scroll wheel); in-memory profile. `before` runs on
// the scene before the rig is made (objects made there come first in the scene).

#include "gameplay/CameraControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitViewOffsets.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/kit/KitWeaponSway.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"
#include "tests/support/SolidLevel.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace strike::test {

struct CameraRig {
    static constexpr float kDt = kFixedStep;
    static constexpr float kFloorHalf = 15.f;

    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    GameObject* player = nullptr;
    KitInput* kit = nullptr;
    KitMover* mover = nullptr;
    KitPlayer* kitPlayer = nullptr;
    KitAimBob* aim = nullptr;
    GameObject* cameraRig = nullptr;
    KitLook* look = nullptr;
    KitViewOffsets* bob = nullptr;
    GameObject* mainCamera = nullptr;
    CameraControl* camera = nullptr;
    GameObject* weapons = nullptr;
    KitWeaponSway* sway = nullptr;
    KitWeaponRack* rack = nullptr;
    KitWeapon* rifle = nullptr;

    explicit CameraRig(const std::function<void(Scene&)>& before = nullptr)
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()) {
        NavGeometry floor;
        floor.addBox({0.f, -0.25f, 0.f}, {kFloorHalf, 0.25f, kFloorHalf});
        EXPECT_TRUE(NavMesh::of(scene()).bake(floor));
        solid("Floor", {0.f, -0.25f, 0.f}, {2.f * kFloorHalf, 0.5f, 2.f * kFloorHalf});
        if (before) before(scene());
        build();
    }

    Scene& scene() { return engine.scene(); }

    GameObject& solid(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        return solidBox(scene(), name, at, size);
    }

    void tick(int frames = 1) { tickFrames(engine, frames); }
    float now() const { return engine.clock().time(); }

    // The camera toggle pressed for one frame and released: a short tap.
    void tapToggle() {
        kit->toggleCameraPress = kit->toggleCameraHold = true;
        tick();
        kit->toggleCameraPress = kit->toggleCameraHold = false;
        tick();
    }
    glm::vec3 cameraPosition() const { return mainCamera->transform().position(); }
    float cameraRoll() const {
        float roll = math::toEuler(mainCamera->transform().localRotation()).z;
        return roll > 180.f ? roll - 360.f : roll;
    }

private:
    void build() {
        player = &scene().createObject("Player");
        kit = &player->addComponent<KitInput>();
        mover = &player->addComponent<KitMover>();
        mover->input = kit;
        kitPlayer = &player->addComponent<KitPlayer>();
        aim = &player->addComponent<KitAimBob>();

        cameraRig = &scene().createObject("Camera Rig");
        cameraRig->transform().setPosition({0.f, mover->standingEyeHeight, 0.f});
        look = &cameraRig->addComponent<KitLook>();
        look->input = kit;
        bob = &cameraRig->addComponent<KitViewOffsets>();
        bob->mover = mover;
        mover->look = look;

        mainCamera = &scene().createObject("Main Camera", &cameraRig->transform());
        mainCamera->setTag("MainCamera");
        camera = &mainCamera->addComponent<CameraControl>();
        camera->playerObj = player;
        camera->offset = {0.5f, 1.f};
        camera->clipMask = 1u;

        weapons = &scene().createObject("Weapons", &mainCamera->transform());
        sway = &weapons->addComponent<KitWeaponSway>();
        sway->look = look;
        rack = &weapons->addComponent<KitWeaponRack>();
        rack->player = kitPlayer;
        rifle = &scene().createObject("Rifle", &weapons->transform()).addComponent<KitWeapon>();
        rifle->weaponNumber = 1;
        rifle->recoil = 0.f;
        kitPlayer->weaponObject = weapons;
        kitPlayer->look = look;
        kitPlayer->cameraTransform = &mainCamera->transform();
    }
};

} // namespace strike::test
