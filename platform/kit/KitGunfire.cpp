/*
 * Keeps recent reports in a ring where a new one overwrites the oldest, and searches it from the
 * newest back.
 */
#include "platform/kit/KitGunfire.h"

#include "platform/core/Scene.h"

#include <glm/geometric.hpp>

namespace strike {

KitGunfire& KitGunfire::of(Scene& scene) {
    if (KitGunfire* existing = scene.findService<KitGunfire>()) return *existing;
    return scene.addService<KitGunfire>();
}

void KitGunfire::report(const KitGunshot& shot) {
    shots_[head_] = shot;
    head_ = (head_ + 1) % kKept;
    if (count_ < kKept) ++count_;
}

const KitGunshot* KitGunfire::heard(const glm::vec3& listener, float range, float since) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const KitGunshot& shot = (*this)[i];
        // Stopping here relies on reports arriving in time order, as one stamped late would hide
        // those behind it.
        if (shot.time < since) break; // older ones are older still
        if (shot.silenced) continue;
        const glm::vec3 d = shot.position - listener;
        if (glm::dot(d, d) < range * range) return &shot;
    }
    return nullptr;
}

} // namespace strike
