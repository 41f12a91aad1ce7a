#pragma once
// FadeOutController: a black curtain. Each time its object becomes active its image turns opaque
// black and fades to transparent at 0.5 alpha per second (2 seconds in all).

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace strike {

class FadeOutController : public Behaviour {
public:
    static constexpr float kAlphaPerSecond = 0.5f;

    FadeOutController() = default;
    FadeOutController(const FadeOutController& other) = default;

protected:
    void onEnable() override;

private:
    Routine fadeOut();
};

} // namespace strike
