#pragma once
// The mission-frame benchmark's level, shared by both sides: a 120 x 120 arena (floor top at
// y = 0) with cover boxes, the player standing at its centre, and the posts the enemies start
// from on rings around the player (most within the soldiers' 32 unit sight range, so they see
// and chase; the outer ones patrol until they do).

#include "platform/core/Random.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <vector>

namespace strike::bench {

inline constexpr float kArenaHalf = 60.f;
inline constexpr int kCoverBoxes = 80;
inline constexpr float kFrame = 1.f / 60.f;
inline const glm::vec3 kPlayerAt(0.f, 0.f, 0.f);
// Eye and chest heights (world units above the feet) the sight rays run between.
inline constexpr float kEnemyEye = 1.6f;
inline constexpr float kPlayerChest = 1.2f;

struct CoverBox {
    glm::vec3 center, half;
    float yaw; // degrees
};

// The floor is box 0; cover keeps a 4 unit clearing around the player.
inline const std::vector<CoverBox>& arenaBoxes() {
    static const std::vector<CoverBox> boxes = [] {
        std::vector<CoverBox> out;
        out.push_back({{0.f, -0.25f, 0.f}, {kArenaHalf, 0.25f, kArenaHalf}, 0.f});
        Random random(21);
        while (static_cast<int>(out.size()) < kCoverBoxes + 1) {
            const glm::vec3 half(random.range(0.5f, 2.f), random.range(0.6f, 1.5f), random.range(0.5f, 2.f));
            const glm::vec3 at(random.range(-55.f, 55.f), half.y, random.range(-55.f, 55.f));
            if (std::hypot(at.x, at.z) < 6.f) continue;
            out.push_back({at, half, random.range(0.f, 90.f)});
        }
        return out;
    }();
    return boxes;
}

// Where enemy `i` of `count` starts: spread over rings 8 to 44 units from the player.
inline glm::vec3 enemyPost(int i, int count) {
    const float turn = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const float radius = 8.f + 36.f * static_cast<float>((i * 7) % 10) / 9.f;
    return kPlayerAt + glm::vec3(std::sin(turn) * radius, 0.f, std::cos(turn) * radius);
}

} // namespace strike::bench
