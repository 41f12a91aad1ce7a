/*
 * Moves a canvas group's alpha towards a requested target over successive frames: SetAlpha only
 * records the request, update does the moving and clears isFading_ on arrival, and both start and
 * update act on the group that awake found.
 */
#include "menu/FadeInOut.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/CanvasGroup.h"

#include <cmath>

namespace strike {

void FadeInOut::awake() {
    canvasGroup_ = getComponent<CanvasGroup>();
    if (!canvasGroup_)
        Log::warning("FadeInOut: '", gameObject().name(), "' has no CanvasGroup; its fades do nothing");
}

void FadeInOut::start() {
    if (!useStart) return;
    if (CanvasGroup* group = canvasGroup_.get()) {
        group->setAlpha(targetAlpha_);
        group->setBlocksRaycasts(false);
    }
}

void FadeInOut::SetAlpha(float val, float tVal) {
    timeToFade_ = tVal;
    targetAlpha_ = val;
    isFading_ = true;
}

void FadeInOut::update() {
    if (!isFading_) return;
    CanvasGroup* group = canvasGroup_.get();
    if (!group) {
        isFading_ = false;
        return;
    }
    float alpha =
        math::smoothDamp(group->alpha(), targetAlpha_, currentVelocity_, timeToFade_, time().deltaTime());
    // Smooth-damp approaches its target ever more slowly, so this tolerance ends the fade. At a
    // target of 1, an alpha of 0.995 is set to exactly 1, which the equality tests below need.
    if (std::abs(alpha - targetAlpha_) < kEndTolerance) {
        alpha = targetAlpha_;
        isFading_ = false;
    }
    group->setAlpha(alpha);
    if (isFading_) return;
    if (targetAlpha_ == 1.f)
        group->setBlocksRaycasts(true);
    else if (targetAlpha_ == 0.f)
        group->setBlocksRaycasts(false);
}

} // namespace strike
