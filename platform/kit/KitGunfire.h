#pragma once
// KitGunfire: the scene's record of recent shots and explosions, so enemies can hear them. A
// scene service holding the last kKept reports in a fixed ring (reporting never allocates).
// Listeners ask for the newest unsilenced report within their listen range since a time.

#include "platform/core/Service.h"

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>

namespace strike {

class Scene;

struct KitGunshot {
    glm::vec3 position{0.f}; // where the shot was fired (or the blast went off)
    float time = 0.f;        // scaled clock
    bool silenced = false;   // silenced weapons are never heard
    bool byPlayer = false;
};

class KitGunfire final : public Service {
public:
    static constexpr std::size_t kKept = 32;

    // The scene's record, added when the scene has none yet.
    static KitGunfire& of(Scene& scene);

    void report(const KitGunshot& shot);
    // The newest unsilenced report within `range` of `listener` made at or after `since`; null
    // when nothing was heard.
    const KitGunshot* heard(const glm::vec3& listener, float range, float since) const;

    std::size_t size() const { return count_; }
    // i-th kept report, 0 = newest.
    const KitGunshot& operator[](std::size_t i) const { return shots_[(head_ + kKept - 1 - i) % kKept]; }
    void clear() { count_ = head_ = 0; }

    void onPhase(FramePhase, Engine&) override {}

private:
    std::array<KitGunshot, kKept> shots_{};
    std::size_t head_ = 0; // where the next report goes
    std::size_t count_ = 0;
};

} // namespace strike
