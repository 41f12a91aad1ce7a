#pragma once
// AudioListener: the ears of the game, on the main camera. The device places OpenAL's listener
// at this object each frame (position, forward and up). With several listeners enabled, the one
// enabled most recently is used. The global listener volume is process-wide and survives scene
// loads.

#include "platform/core/Component.h"

#include <vector>

namespace strike {

class Engine;

class AudioListener final : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}

    // Master gain applied to everything heard, clamped to 0..1. Default 1.
    static void setVolume(float volume);
    static float volume();
    // A mute over the volume, held by something that takes the screen and the sound for a while
    // (a full-screen video): nothing is heard, and volume() keeps the game's own setting.
    static void setMuted(bool muted);
    static bool muted();
    // What the device applies: volume(), or 0 while muted.
    static float audibleVolume();

    // The listener in use for `engine`: the most recently enabled one still active and enabled.
    static AudioListener* active(Engine& engine);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    static std::vector<Ref<AudioListener>>& enabledListeners();
};

} // namespace strike
