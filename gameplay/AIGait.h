#pragma once
// AIGait: how a character's walk sounds and looks. Footsteps play at the stride's period on their
// own positional source (none while standing), and the model turns toward its standing or moving
// yaw offset at kModelYawSpeed. Both are loops that run for the character's whole active life,
// started under "PlayFootSteps" and "UpdateModelYaw"; the travel commands set the stride.
//
// Each operation takes the character whose settings and model it uses.

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace strike {

class AI;
class AudioSource;

class AIGait {
public:
    static constexpr float kModelYawSpeed = 180.f; // degrees per second

    float stepInterval() const { return stepInterval_; } // footstep period; -1 when standing
    float yawAmt() const { return yawAmt_; }             // the model's current yaw offset, degrees
    AudioSource* footstepsFx() const;

    // The footsteps' source, added when the character is enabled.
    void setFootstepSource(AudioSource& source);
    void setStride(float stepInterval) { stepInterval_ = stepInterval; }

    Routine PlayFootSteps(AI& ai);
    Routine UpdateModelYaw(AI& ai);

private:
    float stepInterval_ = 0.f;
    float yawAmt_ = 0.f;
    Ref<AudioSource> footstepsFx_;
};

} // namespace strike
