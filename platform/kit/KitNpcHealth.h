#pragma once
// KitNpcHealth: a non-player character's hit points and death. Every hit on the living character
// stamps its attackedTime; a player's melee hit on a character that found the player in its rear
// blind zone deals 32 times the damage unless the plain damage already kills; a hit on a
// character already below 65 % of its initial hit points turns it against its attacker (once,
// until its behaviour clears `damaged`).
//
// Death, when the hit points reach 0, happens once: the death event, the voice stopped, one kill
// report (unless friendly), removal from the roster, the navigation agent stopped, the
// character's routines stopped and its behaviour, weapon and colliders switched off, and the
// model tipped over where it stood. Later hits do nothing. Hits on a disabled health (a template
// not yet set up by its spawner) do nothing either.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitDamageable.h"
#include "platform/kit/KitRuntime.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace strike {

class Collider;
class KitNpcCharacter;
class Transform;

class KitNpcHealth final : public Component, public KitDamageable {
public:
    static constexpr float kMeleeBackstabFactor = 32.f;
    static constexpr float kRetargetFraction = 0.65f; // of the initial hit points
    static constexpr float kFallSeconds = 0.6f;       // how long the model takes to tip over
    static constexpr float kFallDegrees = 90.f;       // forward, about the model's local x axis

    KitNpcHealth() = default;
    KitNpcHealth(const KitNpcHealth& other) = default;

    // --- configuration ---
    // Hit points; set by the character's SetMyReady before this component is enabled. The value
    // at enable time (before any hit) is the initial hit points the 65 % rule measures against.
    float hitPoints = 100.f;
    // A friendly character (or friendly animal): its death is not reported as a kill.
    bool friendly = false;
    // The kill report, called once with the character's transform on death unless friendly. Set
    // by the game on the templates (copied to every clone); it must not hold pointers into a scene.
    std::function<void(Transform&)> killReport;
    // The death event, called once on death before the kill report.
    std::function<void(KitNpcHealth&)> onDeath;
    // The model tipped over on death; empty: the character's own transform.
    Ref<Transform> model;
    Ref<KitNpcCharacter> character; // empty: the KitNpcCharacter on this object

    // KitDamageable. Non-finite or non-positive amounts do nothing; `attacker` may be null.
    void applyDamage(float amount, const glm::vec3& direction, const glm::vec3& attackerPosition,
                     Transform* attacker, bool hitByPlayer, bool explosion, Collider* hitBody,
                     float bodyForce) override;
    bool alive() const override { return !state_->dead; }
    bool dead() const { return state_->dead; }
    float initialHitPoints() const { return state_->initialHitPoints; }

protected:
    void onEnable() override;
    void update() override;

private:
    float backstabDamage(float amount, bool hitByPlayer, bool explosion) const;
    void retarget(KitNpcCharacter& self, Transform* attacker, bool hitByPlayer, bool explosion);
    void die();
    void switchOff(KitNpcCharacter* character);
    KitNpcCharacter* self() const;

    struct State {
        bool dead = false;
        bool hit = false; // a hit landed since the initial hit points were taken
        float initialHitPoints = 100.f;
        float fallProgress = 1.f;                // 0..1 while tipping over
        glm::quat fallStart{1.f, 0.f, 0.f, 0.f}; // the model's local rotation when it died
        Ref<Transform> fallModel;
    };
    KitRuntime<State> state_;
};

} // namespace strike
