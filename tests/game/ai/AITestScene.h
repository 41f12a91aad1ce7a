#pragma once
// A small enemy fixture built in code: a 40 x 40 floor (top at y = 0) with a wall, baked into a
// navigation mesh and present as colliders on layer 0; the player rig (walker, kit player, a
// rifle under the weapon object) standing at kPlayerAt; the "NPC Manager"
// with the roster; and an enemy template (agent, animator, health, gun and a disabled AI, a body
// collider on layer 13) in the template scene that spawn() clones and readies the way the
// spawner does.

#include "gameplay/AI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitNpcGun.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitNpcRoster.h"
#include "platform/kit/KitPatrolRoute.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/DefaultLayerNames.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"
#include "tests/support/SolidLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strike::test::ai {

inline constexpr float kFrame = kFixedStep;
inline constexpr float kFloorHalf = 20.f;
// A wall x in [3, 9] across z = 8 (0.5 thick, 3 high).
inline const glm::vec3 kWallCenter(6.f, 1.5f, 8.f);
inline const glm::vec3 kWallHalf(3.f, 1.5f, 0.25f);
// Where the player stands unless a test moves it: far from the enemies' posts.
inline const glm::vec3 kPlayerAt(-15.f, 0.f, -15.f);

class AITestScene : public ::testing::Test {
public:
    void SetUp() override {
        AI::setPlayerSource(nullptr);
        bakeLevel();
        GameObject& manager = scene().createObject(KitNpcRoster::kObjectName);
        roster = &manager.addComponent<KitNpcRoster>();
        buildPlayer();
        buildTemplate();
    }
    void TearDown() override { AI::setPlayerSource(nullptr); }

    Scene& scene() { return engine.scene(); }
    float now() { return engine.clock().time(); }

    void bakeLevel() { ASSERT_TRUE(bakeFloorAndWall(scene(), kFloorHalf, kWallCenter, kWallHalf)); }

    GameObject& solid(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer = 0) {
        return solidBox(scene(), name, at, size, layer);
    }

    // The player: walker with its capsule on the "Player" layer, weapons under the look root.
    void buildPlayer() {
        GameObject& p = scene().createObject("Player");
        p.transform().setPosition(kPlayerAt);
        input = &p.addComponent<KitInput>();
        mover = &p.addComponent<KitMover>();
        player = &p.addComponent<KitPlayer>();
        player->hitPoints = player->maxHitPoints = 1e6f;
        GameObject& view = scene().createObject("View");
        view.transform().setPosition(kPlayerAt + glm::vec3(0.f, 1.6f, 0.f));
        view.addComponent<KitLook>();
        GameObject& weapons = scene().createObject("Weapons", &view.transform());
        rack = &weapons.addComponent<KitWeaponRack>();
        player->weaponObject = &weapons;
        rifle = &addWeapon(weapons, "Rifle", 1);
    }

    KitWeapon& addWeapon(GameObject& weapons, const std::string& name, int number) {
        GameObject& o = scene().createObject(name, &weapons.transform());
        KitWeapon& w = o.addComponent<KitWeapon>();
        w.weaponNumber = number;
        w.spread = w.zoomSpread = w.recoil = 0.f;
        w.range = 1.f; // the tests' shots are for the ears only
        return w;
    }

    static std::shared_ptr<const AnimatorController> enemyAnimations() {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"AnimState", AnimatorParameterType::Int, 0.0},
                         {"Attack", AnimatorParameterType::Trigger, 0.0}};
        c->states = {{"Idle", 1.f, true, 1.f}};
        return c;
    }

    // The enemy template: everything the spawner's clone needs, AI, health and gun disabled.
    void buildTemplate() {
        Scene& templates = scene().templates();
        enemyTemplate = &templates.createObject("Soldier");
        enemyTemplate->setLayer(KitLayers::kEnemy);
        NavMeshAgent& a = enemyTemplate->addComponent<NavMeshAgent>();
        a.setRadius(0.4f);
        a.setAutoBraking(false);
        enemyTemplate->addComponent<Animator>(enemyAnimations());
        enemyTemplate->addComponent<KitNpcHealth>().setEnabled(false);
        enemyTemplate->addComponent<KitNpcGun>().setEnabled(false);
        AI& ai = enemyTemplate->addComponent<AI>();
        ai.setEnabled(false);
        ai.factionNum = 2;
        ai.eyeHeight = 1.6f;
        ai.walkSpeed = 2.f;
        ai.runSpeed = 5.f;
        GameObject& body = templates.createObject("Body", &enemyTemplate->transform());
        body.setLayer(KitLayers::kEnemy);
        body.addComponent<CapsuleCollider>(0.4f, 1.8f, 1, glm::vec3(0.f, 0.9f, 0.f));
    }

    // Clones the template at `at` facing `yaw` degrees, lets `configure` change the template
    // values, then readies it as the spawner does.
    AI& spawn(const glm::vec3& at, float yaw = 0.f, const std::function<void(AI&)>& configure = {},
              KitPatrolRoute* route = nullptr, bool walkPatrol = true, bool stand = true, bool hunt = false,
              bool once = false) {
        GameObject& e = scene().instantiate(*enemyTemplate, at, math::fromEuler({0.f, yaw, 0.f}));
        AI& ai = *e.getComponent<AI>();
        if (configure) configure(ai);
        ai.SetMyReady(route, walkPatrol, stand, hunt, once, 100.f, 5.f);
        return ai;
    }

    // A character a kit spawner has already spawned: enabled, but no behaviour loop runs, so only
    // the test's own calls change it.
    AI& quietGuard(const glm::vec3& at, float yaw = 0.f) {
        return spawn(at, yaw, [](AI& ai) { ai.spawned = true; });
    }

    KitPatrolRoute& route(const std::vector<glm::vec3>& points) {
        GameObject& group = scene().createObject("Waypoints");
        KitPatrolRoute& r = group.addComponent<KitPatrolRoute>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& w = scene().createObject("WayPoint" + std::to_string(i), &group.transform());
            w.transform().setPosition(points[i]);
            r.add(w.transform());
        }
        return r;
    }

    // Puts the player's feet at `at` (a jump this far stamps the walker's drop time).
    void placePlayer(const glm::vec3& at) { mover->teleport(at); }

    // A clip of `seconds` of silence.
    static std::shared_ptr<AudioClip> clip(const std::string& name, float seconds) {
        const int rate = 1000;
        return AudioClip::fromSamples(
            name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 0), 1, rate);
    }

    static int animState(const AI& ai) {
        return ai.gameObject().getComponent<Animator>()->getInteger("AnimState");
    }
    static float yawOf(const Transform& t) { return math::toEuler(t.rotation()).y; }

    void tick(int frames = 1) { tickFrames(engine, frames); }
    void tickSeconds(float seconds) { tick(framesIn(seconds)); }
    // Ticks until `done` holds after a frame; returns the frames ticked, or -1.
    int tickUntil(const std::function<bool()>& done, int maxFrames) {
        return test::tickUntil(engine, done, maxFrames);
    }

    QuietLog quiet;
    DefaultLayerNames layerNames;
    Engine engine{7};
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::inMemory();
    CurrentPreferenceStore currentPrefs{prefs.get()};
    KitNpcRoster* roster = nullptr;
    KitInput* input = nullptr;
    KitMover* mover = nullptr;
    KitPlayer* player = nullptr;
    KitWeaponRack* rack = nullptr;
    KitWeapon* rifle = nullptr;
    GameObject* enemyTemplate = nullptr;
};

} // namespace strike::test::ai
