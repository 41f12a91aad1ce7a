#pragma once
// AudioVoice: one sound an AudioSource is playing, its main clip or a one-shot. A voice may hold
// an OpenAL source (given by the AudioDevice); without one (null mode, no device, or every
// OpenAL source taken) it keeps time on the game's scaled clock, so state stays deterministic:
// a clip of length L at pitch p plays for L / p seconds of game time.

#include "platform/audio/AudioClip.h"

#include <memory>

namespace strike {

struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    unsigned alSource = 0; // 0: no OpenAL source, the clock model below is the truth
    float volumeScale = 1.f;
    bool loop = false;
    bool playing = false; // started and not stopped or finished (a paused voice is still playing)
    bool paused = false;
    double position = 0.0; // seconds into the clip (unwrapped) at `syncedAt`
    double syncedAt = 0.0; // game-clock time of the last sync

    void start(double now) {
        playing = true;
        paused = false;
        position = 0.0;
        syncedAt = now;
    }
    // Seconds of clip played by `now` at `rate` (the source's pitch), not wrapped for loops.
    double played(double now, float rate) const {
        if (!playing || paused) return position;
        return position + (now - syncedAt) * static_cast<double>(rate);
    }
    // Folds the time played so far into `position`; call before the rate or the pause state changes.
    void sync(double now, float rate) {
        position = played(now, rate);
        syncedAt = now;
    }
    double length() const { return clip ? clip->preciseLength() : 0.0; }
    // The clock model's answer to "is it sounding now".
    bool soundingOnClock(double now, float rate) const {
        if (!playing || paused || !clip) return false;
        return loop || played(now, rate) < length();
    }
    // Seconds into the clip now, wrapped for loops and held at the end for finished clips.
    double clipTimeOnClock(double now, float rate) const;
};

inline double AudioVoice::clipTimeOnClock(double now, float rate) const {
    double len = length();
    if (len <= 0.0) return 0.0;
    double t = played(now, rate);
    if (loop) {
        double wraps = static_cast<double>(static_cast<long long>(t / len));
        return t - wraps * len;
    }
    return t < len ? t : len;
}

} // namespace strike
