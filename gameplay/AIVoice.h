#pragma once
// AIVoice: what a character says on its voice source. In an engagement the alert line plays once,
// then taunts at most every tauntDelay seconds with tauntChance per attack tick; a friendly
// character answers the player's orders with a stay or follow line, and many uses in quick
// succession earn a joke, during which the order lines keep quiet. Each line plays at a slightly
// random pitch.
//
// Each operation takes the character whose settings and voice source it uses.

#include <memory>
#include <vector>

namespace strike {

class AI;
class AudioClip;

class AIVoice {
public:
    float lastTauntTime() const { return lastTauntTime_; }
    bool alertTaunt() const { return alertTaunt_; }
    int jokeCount() const { return jokeCount_; }
    float jokePlaying() const { return jokePlaying_; }

    // When the character is enabled: no joke counts as playing.
    void onEnable(const AI& ai);
    // One attack tick's line: the alert line once per engagement, taunts after it.
    void tauntOrAlert(AI& ai);
    // The engagement is over: the next one starts with its alert line again.
    void endEngagement() { alertTaunt_ = false; }
    void playVoiceClip(AI& ai, const std::shared_ptr<AudioClip>& clip);
    // Clip 1 or clip 2 at even odds; a missing one gives way to the other. Quiet during a joke.
    void playOrderLine(AI& ai, const std::shared_ptr<AudioClip>& clip1,
                       const std::shared_ptr<AudioClip>& clip2);
    // Counts a use toward the joke, and plays it once there were jokeActivate quick uses.
    void jokeCheck(AI& ai);

private:
    void playVoiceLine(AI& ai, const std::vector<std::shared_ptr<AudioClip>>& clips, float volume);
    bool jokePlayingNow(const AI& ai) const;

    bool alertTaunt_ = false; // the alert line of this engagement has played
    float lastTauntTime_ = 0.f;
    float talkedTime_ = 0.f;
    int jokeCount_ = 0;
    float jokePlaying_ = 0.f;
};

} // namespace strike
