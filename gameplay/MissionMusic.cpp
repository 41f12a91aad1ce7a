// MissionMusic: the music's fades in and out, and the silence of game over.

#include "gameplay/MissionMusic.h"

#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"

namespace strike {

Routine MissionMusic::fadeIn(const Ref<AudioSource>& music, const Clock& clock) {
    AudioSource* source = music.get();
    if (!source) co_return;
    // Zeroed before playback starts, so the music is not heard at its earlier volume.
    source->setVolume(0.f);
    source->play();
    // The exact comparison can end the loop because moveTowards stops on its target instead of
    // passing it.
    while (music && music->volume() != kVolume) {
        co_await nextFrame();
        if (AudioSource* s = music.get())
            s->setVolume(math::moveTowards(s->volume(), kVolume, clock.deltaTime() * kFadeRate));
    }
}

Routine MissionMusic::fadeOut(const Ref<AudioSource>& music, const Clock& clock) {
    while (AudioSource* s = music.get()) {
        if (s->volume() <= 0.f) break;
        // Starts from the current volume: a fade-in cut off at 0.2 takes 0.4 s to fall silent.
        s->setVolume(math::moveTowards(s->volume(), 0.f, clock.deltaTime() * kFadeRate));
        co_await nextFrame();
    }
}

void MissionMusic::silence(GameController& gc) {
    // Both fades stop first, since one left running would change the volume again on its next
    // step.
    gc.stopRoutines("fadeInMusic");
    gc.stopRoutines("fadeOutMusic");
    if (AudioSource* source = gc.music.get()) source->setVolume(0.f);
}

} // namespace strike
