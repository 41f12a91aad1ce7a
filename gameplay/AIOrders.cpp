// AI orders: what a friendly character does when the player uses it (follow / stay, with voice
// lines and the occasional joke) and when it is sent to a position.

#include "gameplay/AI.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace strike {

namespace {
constexpr float kOrderRepeatSeconds = 0.5f; // uses closer together than this give no new order
constexpr float kOrderTurnSpeed = 10.f, kOrderTurnSeconds = 2.f;
} // namespace

void AI::CommandNPC() {
    const float t = now();
    if (factionNum == 1 && followOnUse && t > commandedTime_ + kOrderRepeatSeconds) {
        cancelRotate_ = false;
        orderedMove = false;
        commandedTime_ = t;
        if (attackFinished && !turning_)
            if (const Transform* player = playerTransform.get())
                startTurn(player->position(), kOrderTurnSpeed, kOrderTurnSeconds, false);
        if (followPlayer) {
            voice_.playOrderLine(*this, stayFx1, stayFx2);
            startPosition_ = transform().position();
            followPlayer = false;
        } else {
            voice_.playOrderLine(*this, followFx1, followFx2);
            followPlayer = true;
        }
    }
    voice_.jokeCheck(*this);
}

void AI::GoToPosition(const glm::vec3& position, bool runToPos) {
    cancelRotate_ = true;
    orderedMove = runToPos;
    startPosition_ = position;
}

} // namespace strike
