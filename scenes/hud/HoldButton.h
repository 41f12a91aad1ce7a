#pragma once
// HoldButton: reports a finger going down on its object and lifting again (wherever it lifts,
// or when the touch is cancelled), for the HUD's hold controls: fire, throw, crouch, jump, walk,
// run. Put it beside a Button, which draws the pressed tint; while that Button is not
// interactable, presses are ignored. Every press is matched by exactly one release.

#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>

namespace strike::hud {

class HoldButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // `onHold(true)` on press, `onHold(false)` on release.
    explicit HoldButton(std::function<void(bool)> onHold) : onHold_(std::move(onHold)) {}
    // A copy is not held, whatever the original is.
    HoldButton(const HoldButton& other) : Component(other), onHold_(other.onHold_) {}

    bool held() const { return finger_ >= 0; }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;

protected:
    // A button hidden while held (the HUD closing under the finger) still releases.
    void onDisable() override;

private:
    void letGo();

    std::function<void(bool)> onHold_;
    int finger_ = -1;
};

} // namespace strike::hud
