#pragma once
// AimFieldOfView: aiming down the sights narrows the view. On the main camera; while the kit
// player is zoomed the camera's field of view eases from its resting value to rest / zoomFactor
// over easeSeconds, and back the same way when aiming ends. The resting value is the camera's
// field of view when this component wakes.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace strike {
class Camera;
class KitPlayer;
} // namespace strike

namespace strike::gameplay_scene {

class AimFieldOfView final : public Component {
public:
    AimFieldOfView() = default;
    AimFieldOfView(const AimFieldOfView& other) = default;

    Ref<KitPlayer> player;     // whose aiming narrows the view
    float zoomFactor = 1.5f;   // [>= 1] resting field of view / aimed field of view
    float easeSeconds = 0.15f; // [> 0] scaled seconds from rest to fully aimed

    float restingFieldOfView() const { return rest_; }
    // 0 at rest .. 1 fully aimed.
    float blend() const { return blend_; }

protected:
    void awake() override;
    void lateUpdate() override;

private:
    Ref<Camera> camera_;
    float rest_ = 60.f;
    float blend_ = 0.f;
};

} // namespace strike::gameplay_scene
