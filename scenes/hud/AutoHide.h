#pragma once
// AutoHide: deactivates its object a fixed time after it was shown, for flashes that game code
// only ever switches on (the headshot flash, the flash-bang overlay). Scaled time, so a pause
// holds the flash on screen.

#include "platform/core/Behaviour.h"

namespace strike::hud {

class AutoHide final : public Behaviour {
public:
    // Seconds the object stays shown; at least one frame.
    explicit AutoHide(float seconds) : seconds_(seconds) {}
    AutoHide(const AutoHide& other) = default;

    float seconds() const { return seconds_; }

protected:
    // The invocation runs while the object is inactive, so showing it again restarts the count.
    void onEnable() override;

private:
    float seconds_;
};

} // namespace strike::hud
