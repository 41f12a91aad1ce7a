#pragma once
// GunRotationcontroller: turns the weapon showcase's model about its own vertical axis at 60
// degrees per second of scaled time, so a pause halts it.

#include "platform/core/Component.h"

namespace strike {

class GunRotationcontroller : public Component {
public:
    static constexpr float kDegreesPerSecond = 60.f;

    GunRotationcontroller() = default;
    GunRotationcontroller(const GunRotationcontroller& other) = default;

protected:
    void update() override;
};

} // namespace strike
