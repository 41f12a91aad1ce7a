#pragma once
// FadeInOut: fades the canvas group on its object to an alpha on request, with critically damped
// smoothing (smooth-damp on the scaled clock). A fade ends within 0.01 of its target and lands on
// it exactly; then a layer faded to 1 starts blocking touches and one faded to 0 lets them
// through (other targets leave blocking as it was). A request during a fade redirects it, and
// the smoothing velocity carries over from one fade to the next. The screen manager drives two
// of them: the backdrop behind the popup and the weapon showcase's panel.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace strike {

class FadeInOut : public Behaviour {
public:
    static constexpr float kEndTolerance = 0.01f;

    FadeInOut() = default;
    FadeInOut(const FadeInOut& other) = default;

    // At scene start, put the layer at its target alpha (0 unless a fade was asked for before)
    // with touches passing.
    bool useStart = false;

    // Fades to alpha `val` with smoothing time `tVal` seconds.
    void SetAlpha(float val, float tVal);

    bool isFading() const { return isFading_; }
    float targetAlpha() const { return targetAlpha_; }
    float currentVelocity() const { return currentVelocity_; }
    CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    Ref<CanvasGroup> canvasGroup_;
    bool isFading_ = false;
    float currentVelocity_ = 0.f;
    float timeToFade_ = 0.15f;
    float targetAlpha_ = 0.f;
};

} // namespace strike
