#pragma once
// Fixture for the kit's NPC side: the kit rig (floor, wall, player) plus characters built in
// code — a root with a KitNpcCharacter (counting its routines), a KitNpcHealth, a KitNpcGun, a
// navigation agent and one body hit location on the enemies' layer — and the scene's roster.

#include "../KitTestRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/KitNpcCharacter.h"
#include "platform/kit/KitNpcGun.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitNpcRoster.h"

#include <string>

namespace strike::test {

// A character whose behaviour is one endless routine, so tests can see routines being stopped.
class TestCharacter final : public KitNpcCharacter {
public:
    int ticks = 0;
    void startLoop() { startRoutine("loop", loop()); }

private:
    Routine loop() {
        for (;;) {
            ++ticks;
            co_await wait(0.3f);
        }
    }
};

struct Npc {
    GameObject* object = nullptr;
    TestCharacter* character = nullptr;
    KitNpcHealth* health = nullptr;
    KitNpcGun* gun = nullptr;
    NavMeshAgent* agent = nullptr;
    GameObject* body = nullptr;
};

class NpcRig : public KitRig {
protected:
    void SetUp() override {
        KitRig::SetUp();
        buildRig();
        roster = &scene().createObject(KitNpcRoster::kObjectName).addComponent<KitNpcRoster>();
    }

    // A character at `at` facing `yaw` degrees; eye at 1.6, body box y 0.4..1.6.
    Npc buildNpc(const std::string& name, const glm::vec3& at, int faction = 2, float yaw = 180.f) {
        Npc n;
        n.object = &scene().createObject(name);
        n.object->transform().setPositionAndRotation(at, math::fromEuler({0.f, yaw, 0.f}));
        n.agent = &n.object->addComponent<NavMeshAgent>();
        n.character = &n.object->addComponent<TestCharacter>();
        n.character->factionNum = faction;
        n.character->eyeHeight = 1.6f;
        n.character->playerTransform = &player->transform();
        n.character->FPSWalker = mover;
        n.character->agent = n.agent;
        n.character->vocalFx = &n.object->addComponent<AudioSource>();
        n.health = &n.object->addComponent<KitNpcHealth>();
        n.gun = &n.object->addComponent<KitNpcGun>();
        n.gun->spread = 0.f;
        n.body = &scene().createObject("Body", &n.object->transform());
        n.body->setLayer(KitLayers::kEnemy);
        n.body->transform().setLocalPosition({0.f, 1.f, 0.f});
        n.body->addComponent<BoxCollider>(glm::vec3(0.8f, 1.2f, 0.5f));
        n.body->addComponent<KitHitLocation>(KitHitLocation::kBodyMultiplier);
        roster->add(*n.character);
        return n;
    }

    // The point the character aims at when its target is the player: 0.25 × capsule height.
    glm::vec3 playerChest() const {
        return player->transform().position() + glm::vec3(0.f, 0.25f * mover->capsuleHeight(), 0.f);
    }

    KitNpcRoster* roster = nullptr;
};

} // namespace strike::test
