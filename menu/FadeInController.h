#pragma once
// FadeInController: each time its object becomes active, its image (or, without one, its text
// label) fades in from transparent to the alpha it had, at 0.9 alpha per second. Deactivating the
// object stops the fade; the next activation takes the partly faded alpha as its target.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <glm/vec4.hpp>

namespace strike {

class Graphic;

class FadeInController : public Behaviour {
public:
    static constexpr float kAlphaPerSecond = 0.9f;

    FadeInController() = default;
    FadeInController(const FadeInController& other) = default;

    float targetAlpha() const { return targetAlpha_; }

protected:
    void onEnable() override;

private:
    Routine fadeIn();

    Ref<Graphic> graphic_;
    glm::vec4 col_{1.f};
    float targetAlpha_ = 1.f;
};

} // namespace strike
