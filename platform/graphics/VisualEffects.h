#pragma once
// VisualEffects: short-lived effects that game code asks for and the renderer draws — bullet
// tracers, impact marks, muzzle flashes, explosions. A scene service: it works the same with or
// without a window, nothing in the simulation reads it back, and it dies with its scene. Lifetimes
// run on the scaled clock (a time scale of 0 freezes them); expired entries are dropped in
// FramePhase::EndOfFrame. Each kind lives in a fixed-size ring, so calls never allocate and a full
// ring replaces its oldest entry.

#include "platform/core/Service.h"
#include "platform/graphics/EffectRing.h"

#include <glm/vec3.hpp>

namespace strike {

class Clock;
class Scene;

struct TracerEffect {
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};
    float start = 0.f;    // scaled time it was added
    float duration = 0.f; // seconds
};

struct ImpactMarkEffect {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f}; // unit, pointing away from the surface hit
    float start = 0.f;
    float duration = 0.f;
};

struct MuzzleFlashEffect {
    glm::vec3 position{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f}; // unit, the way the shot goes
    float start = 0.f;
    float duration = 0.f;
};

struct ExplosionEffect {
    glm::vec3 position{0.f};
    float radius = 1.f; // world units reached at the end of its lifetime
    float start = 0.f;
    float duration = 0.f;
};

class VisualEffects final : public Service {
public:
    static constexpr std::size_t kMaxTracers = 64;
    static constexpr std::size_t kMaxImpactMarks = 128;
    static constexpr std::size_t kMaxMuzzleFlashes = 16;
    static constexpr std::size_t kMaxExplosions = 16;

    explicit VisualEffects(const Clock& clock) : clock_(&clock) {}

    // The scene's effects, added when the scene has none yet.
    static VisualEffects& of(Scene& scene);
    // The scene's effects, or null when nothing asked for any.
    static VisualEffects* find(const Scene& scene);

    // Durations ≤ 0 or non-finite values are ignored (nothing to show); directions are normalised.
    void tracer(const glm::vec3& from, const glm::vec3& to, float seconds);
    void impactMark(const glm::vec3& point, const glm::vec3& normal, float seconds);
    void muzzleFlash(const glm::vec3& position, const glm::vec3& direction, float seconds);
    void explosion(const glm::vec3& position, float radius, float seconds);
    void clear();

    const EffectRing<TracerEffect, kMaxTracers>& tracers() const { return tracers_; }
    const EffectRing<ImpactMarkEffect, kMaxImpactMarks>& impactMarks() const { return impactMarks_; }
    const EffectRing<MuzzleFlashEffect, kMaxMuzzleFlashes>& muzzleFlashes() const { return muzzleFlashes_; }
    const EffectRing<ExplosionEffect, kMaxExplosions>& explosions() const { return explosions_; }

    // Scaled time now, for drawing an effect's progress: (now - start) / duration.
    float now() const;

    void onPhase(FramePhase phase, Engine& engine) override;

private:
    const Clock* clock_;
    EffectRing<TracerEffect, kMaxTracers> tracers_;
    EffectRing<ImpactMarkEffect, kMaxImpactMarks> impactMarks_;
    EffectRing<MuzzleFlashEffect, kMaxMuzzleFlashes> muzzleFlashes_;
    EffectRing<ExplosionEffect, kMaxExplosions> explosions_;
};

} // namespace strike
