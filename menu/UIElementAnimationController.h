#pragma once
// UIElementAnimationController: slides a UI element in each time the component is enabled: the
// element jumps to startPos, waits startWait seconds, then tweens its anchored position to
// moveToPos over `speed` seconds with the easing `type`. Disabling it cancels nothing: a
// scheduled slide or a running tween goes on. The popup sets startPos before each slide.

#include "platform/core/Behaviour.h"
#include "platform/tween/Ease.h"

#include <glm/vec3.hpp>

namespace strike {

class UIElementAnimationController : public Behaviour {
public:
    UIElementAnimationController() = default;
    UIElementAnimationController(const UIElementAnimationController& other) = default;

    // Anchored positions (x, y used) where the slide starts and ends.
    glm::vec3 startPos{0.f};
    glm::vec3 moveToPos{0.f};
    // The slide's duration in seconds.
    float speed = 0.1f;
    // Seconds between enabling and the start of the slide.
    float startWait = 0.f;
    Ease type = Ease::OutBack;

    void SetStartPos(const glm::vec3& pos) { startPos = pos; }

protected:
    void onEnable() override;

private:
    void animateElement();
};

} // namespace strike
