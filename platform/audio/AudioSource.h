#pragma once
// AudioSource: plays clips from its object. One main clip (`clip`, started with play) and any
// number of overlapping one-shots (playOneShot) share the source's settings and position.
//
// With an open AudioDevice every voice is an OpenAL source and isPlaying() reads its state.
// Without one (null mode, no device service, or every OpenAL source taken) voices keep time on
// the game's scaled clock: a clip of length L at pitch p is playing for L / p seconds of game
// time, a looping clip until stopped. A null clip is silent and never an error beyond one log
// line. Disabling the source or deactivating its object stops it; destroying it frees its voices.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace strike {

class AudioDevice;
class Scene;

// How loudness falls with distance. Linear: full volume up to minDistance, silent at maxDistance.
enum class AudioRolloffMode { Linear };

class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    // Copies the configuration only: the copy plays nothing and holds no OpenAL voice.
    AudioSource(const AudioSource& other);

    // --- configuration ---
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the main clip if it was playing (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch); // playback rate, clamped to 0..3; 0 holds the sound still
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Muted sources keep playing (and keep their state), only silently.
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // 0: heard as if at the listener (2D); 1: placed at the object (3D); between: in part.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend); // clamped to 0..1
    // Scales the source's velocity fed to Doppler; 0 turns Doppler off for it. Clamped to 0..5.
    float dopplerLevel() const { return dopplerLevel_; }
    void setDopplerLevel(float level);
    // The game has no effect chain or reverb zones; the flags are kept for content that sets them.
    bool bypassEffects() const { return bypassEffects_; }
    void setBypassEffects(bool bypass) { bypassEffects_ = bypass; }
    bool bypassListenerEffects() const { return bypassListenerEffects_; }
    void setBypassListenerEffects(bool bypass) { bypassListenerEffects_ = bypass; }
    bool bypassReverbZones() const { return bypassReverbZones_; }
    void setBypassReverbZones(bool bypass) { bypassReverbZones_ = bypass; }
    // World units. minDistance >= 0; maxDistance is kept at least minDistance.
    float minDistance() const { return minDistance_; }
    void setMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    // Play the clip each time the source becomes enabled on an active object.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // --- playback ---
    // Starts the clip from its beginning (restarting it if it was playing or paused).
    void play();
    // Plays `clip` once over whatever else plays, at volume × volumeScale; `clip()` is unchanged.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    // Stops the clip and every one-shot.
    void stop();
    // Holds the clip and the one-shots where they are; unPause goes on from there.
    void pause();
    void unPause();
    // The main clip or a one-shot is sounding (paused counts as not playing).
    bool isPlaying() const;
    // Seconds into the main clip (wrapped for loops); 0 when it is not playing or paused.
    // (Hides Component::time(); the clock is engine().clock() here.)
    float time() const;

    // A temporary fully 3D voice at `position`: an object "One shot audio" in `scene` that
    // destroys itself when the clip ends. Returns its source, or nullptr (logged) for a null
    // clip or a scene that is not live.
    static AudioSource* playClipAtPoint(Scene& scene, std::shared_ptr<AudioClip> clip,
                                        const glm::vec3& position, float volume = 1.f);

    // Diagnostics: the OpenAL source of the main clip (0 when none) and the one-shots held.
    unsigned alSource() const { return main_.alSource; }
    std::size_t oneShotCount() const { return oneShots_.size(); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    friend class AudioDevice;

    double now() const;
    bool canPlay(const char* what);
    void startVoice(AudioVoice& voice);
    void endVoice(AudioVoice& voice);
    bool sounding(const AudioVoice& voice) const;
    void applySettings(const AudioVoice& voice, bool isMain) const;
    void applySettingsToAll();
    void place(const AudioVoice& voice, const AudioDevice& device, const glm::vec3& velocity) const;
    void pruneOneShots();
    void syncAll(); // folds elapsed clock time into every voice before a rate or pause change
    // Device use, each audio phase: frees finished OpenAL voices and moves the rest with the
    // object. Returns false once no OpenAL voice is left.
    bool syncVoices(AudioDevice& device, float deltaTime);
    // Device use, when it closes: voices give back their OpenAL sources and go on by the clock.
    void dropVoices(AudioDevice& device);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.f;
    float dopplerLevel_ = 1.f;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Linear;
    bool playOnAwake_ = false;

    // --- runtime (never copied) ---
    AudioVoice main_;
    std::vector<AudioVoice> oneShots_;
    static constexpr std::size_t kOneShotCapacity = 16;
    glm::vec3 lastPosition_{0.f};
    bool placed_ = false;
    bool tracked_ = false;
    bool destroyWhenDone_ = false;
    bool warnedInactive_ = false;
    bool warnedNullClip_ = false;
};

} // namespace strike
