#pragma once
// Random: the engine's one source of randomness (PCG32), seeded from the command line so that a
// run with the same seed and inputs is the same run. Game code draws from the engine's instance.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace strike {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t nextU32();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    float range(float min, float max);
    // A uniform point inside the unit sphere / unit circle.
    glm::vec3 insideUnitSphere();
    glm::vec2 insideUnitCircle();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace strike
