/*
 * Swings an image's alpha between two bounds with a pair of routines that hand over to each other.
 * Each moves the colour one step a frame and, at its bound, starts the other and ends. The alpha
 * is kept in the image itself, so each phase carries on from whatever value it finds there.
 */
#include "menu/LevelBtnAnimationController.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Image.h"

namespace strike {

void LevelBtnAnimationController::onEnable() {
    // At a hand-over the ending phase is still running while it starts the next, so two can exist
    // at once.
    reserveRoutines(2);
    startRoutine("decreaseOpacity", decreaseOpacity());
}

Routine LevelBtnAnimationController::decreaseOpacity() {
    for (;;) {
        Image* image = getComponent<Image>();
        if (!image) co_return;
        glm::vec4 colour = image->color();
        if (colour.a == kLowAlpha) break;
        colour.a = math::moveTowards(colour.a, kLowAlpha, kAlphaPerSecond * time().deltaTime());
        image->setColor(colour);
        co_await nextFrame();
    }
    startRoutine("increasEOpacity", increasEOpacity());
}

Routine LevelBtnAnimationController::increasEOpacity() {
    for (;;) {
        Image* image = getComponent<Image>();
        if (!image) co_return;
        glm::vec4 colour = image->color();
        if (colour.a == 1.f) break;
        colour.a = math::moveTowards(colour.a, 1.f, kAlphaPerSecond * time().deltaTime());
        image->setColor(colour);
        co_await nextFrame();
    }
    startRoutine("decreaseOpacity", decreaseOpacity());
}

} // namespace strike
