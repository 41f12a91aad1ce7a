/*
 * Stamps the clock when the object moves more than jumpDistance between two late updates; start()
 * seeds the stored position so the first comparison sees no jump.
 */
#include "platform/kit/KitOriginShift.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

#include <glm/geometric.hpp>

namespace strike {

void KitOriginShift::noteRecentre() { lastRecentreTime = time().time(); }

void KitOriginShift::start() { state_->last = transform().position(); }

void KitOriginShift::lateUpdate() {
    const glm::vec3 now = transform().position();
    if (glm::distance(now, state_->last) > jumpDistance) noteRecentre();
    state_->last = now;
}

} // namespace strike
