/*
 * Blackens the image on each enable and runs a routine that lowers its alpha once a frame until it
 * is clear or the image is gone.
 */
#include "menu/FadeOutController.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Image.h"

namespace strike {

void FadeOutController::onEnable() {
    Image* image = getComponent<Image>();
    if (!image) return;
    image->setColor({0.f, 0.f, 0.f, 1.f});
    startRoutine("fadeOut", fadeOut());
}

Routine FadeOutController::fadeOut() {
    glm::vec4 colour{0.f, 0.f, 0.f, 1.f};
    for (;;) {
        Image* image = getComponent<Image>();
        // The exact test with 0 relies on moveTowards stopping at its target, not passing it.
        if (!image || colour.a == 0.f) co_return;
        colour.a = math::moveTowards(colour.a, 0.f, kAlphaPerSecond * time().deltaTime());
        image->setColor(colour);
        co_await nextFrame();
    }
}

} // namespace strike
