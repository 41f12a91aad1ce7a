/*
 * Enabling stores the graphic's alpha as the target, sets it to 0 and starts a routine that raises
 * it a little each frame.
 */
#include "menu/FadeInController.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace strike {

void FadeInController::onEnable() {
    Graphic* graphic = getComponent<Image>();
    if (!graphic) graphic = getComponent<Text>();
    graphic_ = graphic;
    if (!graphic) return;
    col_ = graphic->color();
    targetAlpha_ = col_.a;
    col_.a = 0.f;
    graphic->setColor(col_);
    startRoutine("fadeIn", fadeIn());
}

Routine FadeInController::fadeIn() {
    for (;;) {
        Graphic* graphic = graphic_.get();
        // Exact comparison works because moveTowards lands on the target instead of passing it; a
        // target of 0.9 takes about one second.
        if (!graphic || col_.a == targetAlpha_) co_return;
        col_.a = math::moveTowards(col_.a, targetAlpha_, kAlphaPerSecond * time().deltaTime());
        graphic->setColor(col_);
        co_await nextFrame();
    }
}

} // namespace strike
