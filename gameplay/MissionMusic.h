#pragma once
// MissionMusic: the gameplay music's fades. The fades are waiting routines the mission controller
// runs under its own names ("fadeInMusic", "fadeOutMusic"); they step once per frame on scaled
// time, so they halt while the clock is frozen. The music source may go away mid-fade: the fade
// then ends.

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace strike {

class AudioSource;
class Clock;
class GameController;

class MissionMusic {
public:
    // Volume per second of a fade, and the volume the fade-in stops at: 0 to 0.4 in 0.8 s.
    static constexpr float kFadeRate = 0.5f;
    static constexpr float kVolume = 0.4f;

    // Starts the music at volume 0 and raises it to kVolume. `music` and `clock` outlive the
    // routine (they belong to the controller that runs it).
    static Routine fadeIn(const Ref<AudioSource>& music, const Clock& clock);
    // Lowers the music to 0.
    static Routine fadeOut(const Ref<AudioSource>& music, const Clock& clock);
    // Game over: both fades stop on `gc` and the music is silent at once.
    static void silence(GameController& gc);
};

} // namespace strike
