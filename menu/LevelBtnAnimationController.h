#pragma once
// LevelBtnAnimationController: pulses its image's opacity for as long as its object is active,
// down to 0.3 and back up to 1 at 1.5 alpha per second (about 0.47 s a swing). Each activation
// starts with the fall, from the alpha the image has at that moment.

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace strike {

class LevelBtnAnimationController : public Behaviour {
public:
    static constexpr float kLowAlpha = 0.3f;
    static constexpr float kAlphaPerSecond = 1.5f;

    LevelBtnAnimationController() = default;
    LevelBtnAnimationController(const LevelBtnAnimationController& other) = default;

protected:
    void onEnable() override;

private:
    // The two phases; each starts the other when it reaches its end.
    Routine decreaseOpacity();
    Routine increasEOpacity();
};

} // namespace strike
