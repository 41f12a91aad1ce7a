/*
 * Produces repeatable random numbers by stepping a 64-bit state and scrambling its old value into
 * 32 bits. Everything else draws through nextU32, so an added or removed draw shifts all later
 * results.
 */
#include "platform/core/Random.h"

#include <glm/geometric.hpp>

namespace strike {

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    // The increment has to be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 includes 1.
    return static_cast<float>(nextU32() >> 8) / 16777215.f;
}

int Random::range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracts in 64 bits because the span may exceed an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span with negligible bias for game-sized spans.
    auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(nextU32()) * span) >> 32);
    return static_cast<int>(minInclusive + offset);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

// Redraws points outside the sphere, so the number of draws varies.
glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

} // namespace strike
