// AIVoice: taunts and the alert line, order lines and jokes.

#include "gameplay/AIVoice.h"

#include "gameplay/AI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace strike {

namespace {
// Plays a character's lines through its one voice source, and does nothing when the source or clip
// is absent. Timestamps on the character's clock decide what may speak: lastTauntTime_ spaces the
// taunts, jokePlaying_ holds back order lines, and talkedTime_ with jokeCount_ measures quick
// uses.
constexpr float kVoicePitchLow = 0.94f;
constexpr float kJokeGapSeconds = 0.5f; // uses this close together count toward a joke
} // namespace

void AIVoice::onEnable(const AI& ai) {
    // Zero would not do: with a 3 second joke, 0 + 3 is not below the clock at the start, so a
    // joke would seem to be playing; -6 + 3 is.
    if (ai.jokeFx) jokePlaying_ = -2.f * ai.jokeFx->length();
}

void AIVoice::playVoiceClip(AI& ai, const std::shared_ptr<AudioClip>& clip) {
    AudioSource* voice = ai.vocalFx.get();
    if (!voice || !clip) return;
    voice->setPitch(ai.random().range(kVoicePitchLow, 1.f));
    voice->setSpatialBlend(1.f);
    voice->playOneShot(clip);
}

void AIVoice::playVoiceLine(AI& ai, const std::vector<std::shared_ptr<AudioClip>>& clips, float volume) {
    AudioSource* voice = ai.vocalFx.get();
    if (!voice || clips.empty()) return;
    voice->setVolume(volume);
    const int index = ai.random().range(0, static_cast<int>(clips.size()));
    playVoiceClip(ai, clips[static_cast<std::size_t>(index)]);
    lastTauntTime_ = ai.now();
}

void AIVoice::tauntOrAlert(AI& ai) {
    if (ai.now() > lastTauntTime_ + ai.tauntDelay && ai.random().value() < ai.tauntChance &&
        (alertTaunt_ || ai.alertSnds.empty()) && !ai.tauntSnds.empty())
        playVoiceLine(ai, ai.tauntSnds, ai.tauntVol);
    // Tested after the taunt, so one tick never plays both. The alert line also sets
    // lastTauntTime_, which delays the first taunt by tauntDelay.
    if (!alertTaunt_ && !ai.alertSnds.empty()) {
        playVoiceLine(ai, ai.alertSnds, ai.alertVol);
        alertTaunt_ = true;
    }
}

bool AIVoice::jokePlayingNow(const AI& ai) const {
    return ai.jokeFx && !(jokePlaying_ + ai.jokeFx->length() < ai.now());
}

void AIVoice::playOrderLine(AI& ai, const std::shared_ptr<AudioClip>& clip1,
                            const std::shared_ptr<AudioClip>& clip2) {
    if ((!clip1 && !clip2) || jokePlayingNow(ai)) return;
    const std::shared_ptr<AudioClip>& chosen = ai.random().value() > 0.5f ? clip1 : clip2;
    playVoiceClip(ai, chosen ? chosen : (clip1 ? clip1 : clip2));
}

void AIVoice::jokeCheck(AI& ai) {
    if (!ai.jokeFx || ai.factionNum != 1 || !ai.followOnUse) return;
    const float t = ai.now();
    // The first use starts the gap clock, so it always counts. With jokeActivate 3, uses 0.3 s
    // apart count 1, 2, 3, and the fourth plays the joke. A late use resets the count and is not
    // counted itself.
    if (jokeCount_ == 0) talkedTime_ = t;
    if (t >= talkedTime_ + kJokeGapSeconds) {
        jokeCount_ = 0;
        return;
    }
    talkedTime_ = t;
    ++jokeCount_;
    if (jokeCount_ <= ai.jokeActivate) return;
    const bool second = ai.jokeFx2 && ai.random().value() <= 0.5f;
    playVoiceClip(ai, second ? ai.jokeFx2 : ai.jokeFx);
    jokePlaying_ = t;
    jokeCount_ = 0;
}

} // namespace strike
