#pragma once
// Fixture for the first-person view model: the shipped content, a 30 x 30 floor baked into a
// navigation mesh, and the player rig exactly as the gameplay scene builds it (every shipped gun
// and grenade under "Weapons", each with its "View Model"). The rack has drawn its first weapon
// and raised it when the constructor returns.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/PlayerRig.h"
#include "scenes/visual/ViewModelMotion.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace strike::test::visual {

inline constexpr float kDt = kFixedStep;

inline std::filesystem::path shippedContent() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

struct ViewRig {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine;
    GameContent content;
    gameplay_scene::PlayerRig rig;

    ViewRig() {
        engine.addService<Input>();
        ContentLoadResult loaded = loadContent(shippedContent());
        EXPECT_TRUE(loaded.ok());
        content = std::move(loaded.content);
        NavGeometry floor;
        floor.addBox({0.f, -0.25f, 0.f}, {15.f, 0.25f, 15.f});
        EXPECT_TRUE(NavMesh::of(scene()).bake(floor));
        GameObject& ground = scene().createObject("Floor");
        ground.transform().setPosition({0.f, -0.25f, 0.f});
        ground.addComponent<BoxCollider>(glm::vec3(30.f, 0.5f, 30.f));
        rig = gameplay_scene::buildPlayerRig(scene(), content, glm::vec3(0.f), glm::vec3(0.f));
        tick(60);
    }

    Scene& scene() { return engine.scene(); }
    float now() const { return engine.clock().time(); }
    void tick(int frames = 1) { tickFrames(engine, frames); }

    GameObject& viewModel(const KitWeapon& weapon) {
        return weapon.transform().find("View Model")->gameObject();
    }
    gameplay_scene::ViewModelMotion& motion(const KitWeapon& weapon) {
        return *viewModel(weapon).getComponent<gameplay_scene::ViewModelMotion>();
    }

    // Puts kit weapon `number` in hand and waits until it is raised.
    KitWeapon& draw(int number) {
        rig.rack->startSelectWeapon(number);
        for (int i = 0;
             i < 300 && (rig.rack->switching() || rig.rack->currentWeapon() != rig.guns[number - 1]); ++i)
            tick();
        EXPECT_FALSE(rig.rack->switching());
        return *rig.guns[static_cast<std::size_t>(number - 1)];
    }
};

} // namespace strike::test::visual
