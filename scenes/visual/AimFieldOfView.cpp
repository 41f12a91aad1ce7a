/*
 * Moves a linear blend towards 0 or 1 each late update and maps it, smoothed, onto the camera's
 * field of view.
 */
#include "scenes/visual/AimFieldOfView.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/kit/KitPlayer.h"

#include <algorithm>

namespace strike::gameplay_scene {

void AimFieldOfView::awake() {
    camera_ = gameObject().getComponent<Camera>();
    if (const Camera* c = camera_.get()) rest_ = c->fieldOfView;
}

void AimFieldOfView::lateUpdate() {
    Camera* c = camera_.get();
    if (!c) return;
    const KitPlayer* p = player.get();
    const float target = p && p->zoomed() ? 1.f : 0.f;
    const float step = time().deltaTime() / std::max(easeSeconds, 1e-3f);
    // The clamp stops at the target, so a long frame cannot overshoot.
    blend_ = blend_ < target ? std::min(target, blend_ + step) : std::max(target, blend_ - step);
    const float eased = blend_ * blend_ * (3.f - 2.f * blend_);
    const float aimed = rest_ / std::max(zoomFactor, 1.f);
    // With rest 60 and zoomFactor 1.5, aimed is 40; blend 0.2 eases to 0.104, giving 57.92.
    c->fieldOfView = rest_ + (aimed - rest_) * eased;
}

} // namespace strike::gameplay_scene
