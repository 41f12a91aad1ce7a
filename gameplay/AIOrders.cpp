// AI orders: what a friendly character does when the player uses it (follow / stay, with voice
// lines and the occasional joke) and when it is sent to a position.

#include "gameplay/AI.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace strike {

namespace {
constexpr float kOrderRepeatSeconds = 0.5f; // uses closer together than this give no new order
constexpr float kJokeGapSeconds = 0.5f;     // uses this close together count toward a joke
constexpr float kOrderTurnSpeed = 10.f, kOrderTurnSeconds = 2.f;
} // namespace

bool AI::jokePlayingNow() const { return jokeFx && !(jokePlaying + jokeFx->length() < now()); }

// Clip 1 or clip 2 at even odds; a missing one gives way to the other.
void AI::playOrderLine(const std::shared_ptr<AudioClip>& clip1, const std::shared_ptr<AudioClip>& clip2) {
    if ((!clip1 && !clip2) || jokePlayingNow()) return;
    const std::shared_ptr<AudioClip>& chosen = random().value() > 0.5f ? clip1 : clip2;
    playVoiceClip(chosen ? chosen : (clip1 ? clip1 : clip2));
}

void AI::jokeCheck() {
    if (!jokeFx || factionNum != 1 || !followOnUse) return;
    const float t = now();
    if (jokeCount == 0) talkedTime = t;
    if (t >= talkedTime + kJokeGapSeconds) {
        jokeCount = 0;
        return;
    }
    talkedTime = t;
    ++jokeCount;
    if (jokeCount <= jokeActivate) return;
    const bool second = jokeFx2 && random().value() <= 0.5f;
    playVoiceClip(second ? jokeFx2 : jokeFx);
    jokePlaying = t;
    jokeCount = 0;
}

void AI::CommandNPC() {
    const float t = now();
    if (factionNum == 1 && followOnUse && t > commandedTime + kOrderRepeatSeconds) {
        cancelRotate = false;
        orderedMove = false;
        commandedTime = t;
        if (attackFinished && !turning)
            if (const Transform* player = playerTransform.get())
                startTurn(player->position(), kOrderTurnSpeed, kOrderTurnSeconds, false);
        if (followPlayer) {
            playOrderLine(stayFx1, stayFx2);
            startPosition = transform().position();
            followPlayer = false;
        } else {
            playOrderLine(followFx1, followFx2);
            followPlayer = true;
        }
    }
    jokeCheck();
}

void AI::GoToPosition(const glm::vec3& position, bool runToPos) {
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

} // namespace strike
