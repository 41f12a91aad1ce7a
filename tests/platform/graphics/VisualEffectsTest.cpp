/*
 * Spawns short-lived tracers, impact marks, muzzle flashes and explosions in a scene, steps the
 * engine in fixed frames, and checks which of them remain, in what order, and what vertices they
 * become. The effects are reached through the engine's scene and age on the engine's clock, so
 * time moves only when a test ticks. The ring test is the exception: it drives a bare ring with
 * times passed in by hand.
 */
#include "platform/graphics/VisualEffects.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/EffectGeometry.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strike {
namespace {

constexpr float kStep = 1.f / 60.f;

class VisualEffectsTest : public ::testing::Test {
protected:
    void ticks(int n) { test::tickFrames(engine, n, kStep); }
    // Declared before the engine, so it is built first and destroyed last and covers the engine's
    // whole life.
    test::QuietLog quiet;
    Engine engine;
    // Members are initialised in declaration order, so the engine has to stand above this
    // reference into its scene.
    VisualEffects& effects = VisualEffects::of(engine.scene());
};

TEST_F(VisualEffectsTest, OfReturnsTheOneServiceOfTheScene) {
    EXPECT_EQ(&VisualEffects::of(engine.scene()), &effects);
    EXPECT_EQ(VisualEffects::find(engine.scene()), &effects);
}

TEST_F(VisualEffectsTest, EachKindLivesItsSecondsOnTheScaledClock) {
    ticks(1);
    effects.tracer({0, 0, 0}, {0, 0, 10}, 0.1f);
    effects.impactMark({0, 0, 10}, {0, 0, -1}, 0.5f);
    effects.muzzleFlash({0, 1, 0}, {0, 0, 1}, 0.05f);
    effects.explosion({5, 0, 5}, 3.f, 0.25f);
    // Slots are tracers, marks, flashes, explosions, with lifetimes of 0.1, 0.5, 0.05 and 0.25 s.
    // The slots therefore empty in the order 2, 0, 3, 1.
    auto alive = [&] {
        return std::array<std::size_t, 4>{effects.tracers().size(), effects.impactMarks().size(),
                                          effects.muzzleFlashes().size(), effects.explosions().size()};
    };
    using Alive = std::array<std::size_t, 4>;
    EXPECT_EQ(alive(), (Alive{1, 1, 1, 1}));
    ticks(2); // 0.033 s gone
    EXPECT_EQ(alive(), (Alive{1, 1, 1, 1}));
    ticks(2); // 0.067 s
    EXPECT_EQ(alive(), (Alive{1, 1, 0, 1}));
    engine.clock().setTimeScale(0.f);
    // 120 frames would be two seconds on a running clock, longer than any lifetime used here, so
    // unchanged counts show that ages follow scaled time.
    ticks(120);
    EXPECT_EQ(alive(), (Alive{1, 1, 0, 1})) << "frozen while time stands still";
    engine.clock().setTimeScale(1.f);
    ticks(3); // 0.117 s
    EXPECT_EQ(alive(), (Alive{0, 1, 0, 1}));
    ticks(9); // 0.267 s
    EXPECT_EQ(alive(), (Alive{0, 1, 0, 0}));
    ticks(15); // 0.517 s
    EXPECT_EQ(alive(), (Alive{0, 0, 0, 0}));
}

TEST_F(VisualEffectsTest, AFullRingReplacesItsOldestEntries) {
    const std::size_t capacity = VisualEffects::kMaxTracers;
    for (std::size_t i = 0; i < capacity + 5; ++i)
        effects.tracer({float(i), 0, 0}, {float(i), 0, 1}, 1.f);
    ASSERT_EQ(effects.tracers().size(), capacity);
    // Index 0 is the oldest entry still held: x = 0 to 4 were overwritten, so the ring now starts
    // at 5.
    EXPECT_EQ(effects.tracers()[0].from.x, 5.f) << "the five oldest were replaced";
    EXPECT_EQ(effects.tracers()[capacity - 1].from.x, float(capacity + 4));
}

TEST_F(VisualEffectsTest, ExpiryKeepsTheSurvivorsInOrder) {
    EffectRing<TracerEffect, 4> ring;
    const float durations[] = {1, 3, 1, 3, 3, 1}; // six pushes into four slots: the ring wraps
    for (int i = 0; i < 6; ++i)
        ring.push({{float(i), 0, 0}, {}, 0.f, durations[i]});
    // The ring holds x = 2, 3, 4, 5 with lifetimes 1, 3, 3, 1, all from time 0. At time 2 the
    // first and last are over, and 3 and 4 close up to indices 0 and 1.
    ring.expire(2.f);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].from.x, 3.f);
    EXPECT_EQ(ring[1].from.x, 4.f);
    // A push after an expiry has to land behind the survivors, not on top of one of them.
    ring.push({{9, 0, 0}, {}, 2.f, 1.f});
    EXPECT_EQ(ring[2].from.x, 9.f);
}

TEST_F(VisualEffectsTest, UnusableRequestsAreIgnoredAndDirectionsNormalised) {
    const float nan = std::nanf("");
    effects.tracer({0, 0, 0}, {1, 0, 0}, 0.f);
    effects.tracer({nan, 0, 0}, {1, 0, 0}, 1.f);
    effects.impactMark({0, 0, 0}, {0, 1, 0}, -1.f);
    effects.muzzleFlash({0, 0, 0}, {0, 0, 1}, nan);
    effects.explosion({0, 0, 0}, 0.f, 1.f);
    EXPECT_EQ(effects.tracers().size() + effects.impactMarks().size() + effects.muzzleFlashes().size() +
                  effects.explosions().size(),
              0u);
    // A zero normal has no direction to keep and becomes straight up, while the flash direction of
    // length 5 is cut to length 1.
    effects.impactMark({0, 0, 0}, {0, 0, 0}, 1.f);
    effects.muzzleFlash({0, 0, 0}, {0, 0, 5}, 1.f);
    EXPECT_EQ(effects.impactMarks()[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(effects.muzzleFlashes()[0].direction, glm::vec3(0, 0, 1));
}

TEST_F(VisualEffectsTest, GeometryFacesTheEyeAndFadesOverTheEffectsLife) {
    ticks(1);
    effects.tracer({0, 0, 5}, {0, 0, 50}, 1.f);
    effects.impactMark({0, 0, 50}, {0, 0, -1}, 1.f);
    effects.muzzleFlash({0, 0, 1}, {0, 0, 1}, 1.f);
    EffectGeometry geometry;
    const glm::vec3 eye(0, 1, 0);
    geometry.add(effects, eye);
    ASSERT_EQ(geometry.marks().size(), 6u);
    ASSERT_EQ(geometry.glow().size(), 6u + 48u);
    // The tracer ribbon spreads sideways (x), so it is seen edge-on from nowhere along its path.
    EXPECT_NEAR(std::abs(geometry.glow()[0].position.x - geometry.glow()[1].position.x),
                EffectGeometry::kTracerWidth, 1e-5f);
    // The mark lies on its surface (z = 50), nudged towards the shooter.
    for (const EffectVertex& v : geometry.marks())
        EXPECT_NEAR(v.position.z, 49.99f, 1e-4f);
    const float startAlpha = geometry.glow()[0].color.a;

    ticks(30);
    // Emptied first, so index 0 holds a vertex made at the new time, half way through the
    // one-second life.
    geometry.clear();
    geometry.add(effects, eye);
    EXPECT_LT(geometry.glow()[0].color.a, startAlpha * 0.6f);
}

} // namespace
} // namespace strike
