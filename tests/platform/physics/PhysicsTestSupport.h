/*
 * Gives each physics test an engine of its own and short calls to fill, step and query its active
 * scene. Objects made by the helpers belong to that scene, so tests hold them by reference and do
 * not free them.
 */
#pragma once
// Small fixture scenes for the physics tests: an engine with its empty live scene, and helpers
// that put colliders at known places. Ticks use the fixed step of the game.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/DefaultLayerNames.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>
#include <set>
#include <span>
#include <string>

namespace strike::test {

class PhysicsTest : public ::testing::Test {
protected:
    Scene& scene() { return engine.scene(); }
    // Looked up on each call, so after a change of the active scene it returns the new scene's
    // world; keep the reference to go on using the old one.
    PhysicsWorld& world() { return PhysicsWorld::of(engine.scene()); }
    void tick(int frames = 1) { tickFrames(engine, frames); }

    GameObject& box(const std::string& name, const glm::vec3& position,
                    const glm::vec3& size = glm::vec3(1.f), int layer = 0) {
        GameObject& o = scene().createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        // Added last, so that the collider starts with its layer and position already set.
        o.addComponent<BoxCollider>(size);
        return o;
    }
    GameObject& sphere(const std::string& name, const glm::vec3& position, float radius, int layer = 0) {
        GameObject& o = scene().createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>(radius);
        return o;
    }

    // Equal names fold into one; compare sizes as well when the number of hits matters.
    static std::set<std::string> names(std::span<const RaycastHit> hits) {
        std::set<std::string> out;
        for (const RaycastHit& h : hits)
            out.insert(h.object->name());
        return out;
    }
    static std::set<std::string> names(std::span<Collider* const> colliders) {
        std::set<std::string> out;
        for (const Collider* c : colliders)
            out.insert(c->gameObject().name());
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the log and layer names outlive
    // the engine.
    QuietLog quiet;
    DefaultLayerNames layerNames;
    Engine engine{7};
};

inline constexpr float kEps = 1e-3f;

} // namespace strike::test
