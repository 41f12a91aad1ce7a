#pragma once
// KitGrenade: a thrown grenade in flight. It flies ballistically, bounces off level geometry
// (losing speed at each bounce, coming to rest on floors) and goes off when its fuse runs out:
// a frag grenade deals blastDamage, falling off linearly to 0 at blastRadius, once to every
// KitDamageable it reaches (hit by the player when the player threw it, as an explosion); a
// flash-bang deals no damage and calls its onFlash hook. Either is reported to KitGunfire. The
// object destroys itself after going off. Everything runs on the scaled clock.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitRuntime.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace strike {

class KitDamageable;

// A flash-bang going off.
struct KitFlash {
    glm::vec3 position{0.f};
    float radius = 0.f; // world units within which people are blinded
    float time = 0.f;   // scaled clock
    bool byPlayer = false;
};

struct KitGrenadeSettings {
    float fuseTime = 2.5f;     // seconds from the throw
    float blastRadius = 6.f;   // world units
    float blastDamage = 150.f; // at the centre
    bool flashBang = false;
    float flashRadius = 12.f;
    float radius = 0.1f;      // of the grenade itself, for bounces
    float bounciness = 0.35f; // share of speed kept at a bounce
    float gravity = 9.81f;    // units per second²
    std::uint32_t bounceMask = KitLayers::kGrenadeBounceMask;
    std::uint32_t damageMask = Layers::kDefaultRaycastLayers;
};

class KitGrenade final : public Component {
public:
    KitGrenade() = default;
    KitGrenade(const KitGrenade& other) = default;

    KitGrenadeSettings settings;
    Ref<Transform> thrower;
    bool thrownByPlayer = false;
    std::function<void(const KitFlash&)> onFlash;

    // Starts the flight from the object's position with `velocity` (units per second); the fuse
    // starts now.
    void launch(const glm::vec3& velocity);
    const glm::vec3& velocity() const { return state_->velocity; }
    bool resting() const { return state_->resting; }
    bool exploded() const { return state_->exploded; }
    // Goes off now (also when the fuse runs out).
    void explode();

protected:
    void update() override;

private:
    void fly(float dt);
    void blast(const glm::vec3& center);

    struct Struck {
        KitDamageable* target;
        glm::vec3 at; // the part of it the blast reached
    };
    struct State {
        glm::vec3 velocity{0.f};
        float explodeAt = 0.f;
        bool launched = false;
        bool resting = false;
        bool exploded = false;
        std::vector<Struck> struck; // each damageable once per blast
    };
    KitRuntime<State> state_;
};

} // namespace strike
