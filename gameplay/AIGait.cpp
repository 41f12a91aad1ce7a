// AIGait: the footstep loop and the model-yaw loop.

#include "gameplay/AIGait.h"

#include "gameplay/AI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace strike {

AudioSource* AIGait::footstepsFx() const { return footstepsFx_.get(); }
void AIGait::setFootstepSource(AudioSource& source) { footstepsFx_ = &source; }

Routine AIGait::UpdateModelYaw(AI& ai) {
    bool written = false;
    for (;;) {
        const float goal = stepInterval_ > 0.f ? ai.movingYaw : ai.idleYaw;
        const float previous = yawAmt_;
        yawAmt_ = math::moveTowards(yawAmt_, goal, kModelYawSpeed * ai.time().deltaTime());
        // Unchanged yaw: no write, so the model's pose version (and its colliders' sync) stays.
        if (!written || yawAmt_ != previous) {
            if (Transform* model = ai.objectWithAnims.get()) {
                model->setLocalEulerAngles(glm::vec3(0.f, yawAmt_, 0.f));
                written = true;
            }
        }
        co_await nextFrame();
    }
}

Routine AIGait::PlayFootSteps(AI& ai) {
    for (;;) {
        // Standing still is checked before the source is looked at: most frames of most enemies.
        AudioSource* source = stepInterval_ > 0.f && !ai.footSteps.empty() ? footstepsFx_.get() : nullptr;
        if (source) {
            source->setPitch(1.f);
            source->setVolume(ai.footStepVol);
            const int index = ai.random().range(0, static_cast<int>(ai.footSteps.size()));
            source->playOneShot(ai.footSteps[static_cast<std::size_t>(index)]);
        }
        co_await wait(stepInterval_);
    }
}

} // namespace strike
