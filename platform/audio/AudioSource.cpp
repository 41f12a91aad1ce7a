/*
 * Plays one main clip and a set of overlapping one-shots, each as a voice that either holds an
 * OpenAL source or runs on the game clock. Playback calls start the voice on the clock first and
 * then ask the device for a source, so a refusal leaves a voice that still keeps time. Setters
 * store a clamped value and push it to the voices that hold sources. The device calls syncVoices
 * to move voices and release finished ones, and dropVoices to send them back to the clock. Clock
 * time must be folded in before the pitch or the pause state changes.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace strike {

namespace {

// NaN and both infinities give the lower bound, so an infinite pitch becomes 0, not 3.
float clampFinite(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

int alState(unsigned source) {
    // If the query fails and writes nothing, the voice reads as finished.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The device that can lend OpenAL voices to this source's engine, or nullptr.
AudioDevice* liveDevice(Engine& engine) {
    AudioDevice* device = AudioDevice::find(engine);
    return device && device->makeCurrent() ? device : nullptr;
}

} // namespace

// Each configuration field has to be listed here, or a copy silently falls back to its default.
// Runtime fields are left out so that two sources never own the same OpenAL voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_),
      mute_(other.mute_), spatialBlend_(other.spatialBlend_), dopplerLevel_(other.dopplerLevel_),
      bypassEffects_(other.bypassEffects_), bypassListenerEffects_(other.bypassListenerEffects_),
      bypassReverbZones_(other.bypassReverbZones_), minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_), rolloffMode_(other.rolloffMode_), playOnAwake_(other.playOnAwake_) {}

double AudioSource::now() const { return engine().clock().preciseTime(); }

// --- configuration ---

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    // A paused main clip still counts as playing, so it is ended too and unPause cannot bring back
    // the old clip.
    if (main_.playing) endVoice(main_);
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = clampFinite(volume, 0.f, 1.f);
    applySettingsToAll();
}

void AudioSource::setPitch(float pitch) {
    // The time so far must be folded in at the old rate. After 2 s at pitch 1, a change to pitch 2
    // without this would put the voice at 4 s instead of 2 s.
    syncAll();
    pitch_ = clampFinite(pitch, 0.f, 3.f);
    applySettingsToAll();
}

void AudioSource::setLoop(bool loop) {
    if (loop_ == loop) return;
    loop_ = loop;
    if (!main_.playing) return;
    if (!main_.alSource && !main_.paused && !main_.soundingOnClock(now(), pitch_)) {
        endVoice(main_); // already over: looping now must not bring it back
        return;
    }
    // Fold the loops played so far away, so a loop turned off ends at the end of this pass.
    main_.sync(now(), pitch_);
    // main_.loop still has its old value here, which is what makes the time wrap. At 7 s into a
    // looping 3 s clip the position becomes 1 s, so with the loop off 2 s remain at pitch 1.
    // Setting main_.loop first would hold the position at the clip's end.
    main_.position = main_.clipTimeOnClock(main_.syncedAt, pitch_);
    main_.loop = loop;
    if (main_.alSource && liveDevice(engine()))
        alSourcei(main_.alSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applySettingsToAll();
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = clampFinite(blend, 0.f, 1.f);
    applySettingsToAll();
}

void AudioSource::setDopplerLevel(float level) { dopplerLevel_ = clampFinite(level, 0.f, 5.f); }

void AudioSource::setMinDistance(float distance) {
    minDistance_ = clampFinite(distance, 0.f, 1e9f);
    // The minimum wins: raising it to 600 with a maximum of 500 lifts the maximum to 600. In
    // setMaxDistance a value below the minimum is raised to it instead.
    maxDistance_ = std::max(maxDistance_, minDistance_);
    applySettingsToAll();
}

void AudioSource::setMaxDistance(float distance) {
    maxDistance_ = std::max(clampFinite(distance, 0.f, 1e9f), minDistance_);
    applySettingsToAll();
}

// --- playback ---

bool AudioSource::canPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (!warnedInactive_)
        Log::warning("AudioSource::", what, ": the source on '", gameObject().name(),
                     "' is disabled or its object inactive; nothing plays");
    // Limits the warning to one for each stretch of being inactive; onEnable clears the flag.
    warnedInactive_ = true;
    return false;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    // Runs before the clip check, so play() on a source without a clip still stops what was
    // playing.
    endVoice(main_);
    if (!clip_) return; // a source without a clip is silent
    main_.clip = clip_;
    main_.loop = loop_;
    main_.volumeScale = 1.f;
    main_.start(now());
    startVoice(main_);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        if (!warnedNullClip_)
            Log::warning("AudioSource::playOneShot: null clip on '", gameObject().name(), "'; nothing plays");
        warnedNullClip_ = true;
        return;
    }
    if (!canPlay("playOneShot")) return;
    // Finished shots are cleared before the new one is added, while no reference into the vector
    // is held.
    pruneOneShots();
    setUpdateAsleep(false); // update lets the shot go when it ends
    AudioVoice& voice = oneShots_.emplace_back();
    voice.clip = std::move(clip);
    // A shot may be louder than the source's own limit of 1: the gain is volume_ times this scale,
    // so 0.5 with a scale of 4 gives 2.
    voice.volumeScale = clampFinite(volumeScale, 0.f, 1e3f);
    voice.start(now());
    startVoice(voice);
}

void AudioSource::stop() {
    endVoice(main_);
    for (AudioVoice& v : oneShots_)
        endVoice(v);
    oneShots_.clear();
}

void AudioSource::pause() {
    // Must come before the paused flags are set. A paused voice reports its stored position, so
    // the time since the last sync would otherwise be lost.
    syncAll();
    bool al = main_.alSource || !oneShots_.empty();
    AudioDevice* device = al ? liveDevice(engine()) : nullptr;
    double t = now();
    auto hold = [&](AudioVoice& v) {
        if (!v.playing || v.paused) return;
        if (!v.alSource && !v.soundingOnClock(t, pitch_)) return; // already over
        v.paused = true;
        if (v.alSource && device) alSourcePause(v.alSource);
    };
    hold(main_);
    for (AudioVoice& v : oneShots_)
        hold(v);
}

void AudioSource::unPause() {
    bool al = main_.alSource || !oneShots_.empty();
    AudioDevice* device = al ? liveDevice(engine()) : nullptr;
    double t = now();
    auto resume = [&](AudioVoice& v) {
        if (!v.playing || !v.paused) return;
        v.paused = false;
        // Restarts the clock so the pause itself is not counted. A voice held at 2 s at time 10
        // and resumed at 15 is at 3 s at time 16 with pitch 1; with the old syncedAt it would be
        // at 8 s.
        v.syncedAt = t;
        if (v.alSource && device) alSourcePlay(v.alSource);
    };
    resume(main_);
    for (AudioVoice& v : oneShots_)
        resume(v);
}

bool AudioSource::isPlaying() const {
    if (sounding(main_)) return true;
    for (const AudioVoice& v : oneShots_)
        if (sounding(v)) return true;
    return false;
}

float AudioSource::time() const {
    if (!main_.playing) return 0.f;
    if (main_.alSource) {
        if (!liveDevice(engine())) return 0.f;
        int state = alState(main_.alSource);
        // A finished OpenAL voice keeps playing set until syncVoices ends it, so the state is
        // checked here as well.
        if (state != AL_PLAYING && state != AL_PAUSED) return 0.f;
        ALfloat seconds = 0.f;
        alGetSourcef(main_.alSource, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    double t = now();
    // A paused voice goes on to report where it is held, while one that has run out gives 0
    // instead of its full length.
    if (!main_.paused && !main_.soundingOnClock(t, pitch_)) return 0.f;
    return static_cast<float>(main_.clipTimeOnClock(t, pitch_));
}

// Asks OpenAL when the voice holds a source and the clock model otherwise. A held source whose
// device cannot be made current counts as silent.
bool AudioSource::sounding(const AudioVoice& voice) const {
    if (!voice.playing || voice.paused) return false;
    if (!voice.alSource) return voice.soundingOnClock(now(), pitch_);
    return liveDevice(engine()) && alState(voice.alSource) == AL_PLAYING;
}

// Voices with an OpenAL source are synced too, but for them the clock position is only an
// estimate, which dropVoices replaces with OpenAL's own offset.
void AudioSource::syncAll() {
    double t = now();
    main_.sync(t, pitch_);
    for (AudioVoice& v : oneShots_)
        v.sync(t, pitch_);
}

// --- voices on the device ---

void AudioSource::startVoice(AudioVoice& voice) {
    AudioDevice* device = liveDevice(engine());
    if (!device) return;
    voice.alSource = device->acquireVoice(*voice.clip);
    if (!voice.alSource) return; // keeps time on the clock
    applySettings(voice, &voice == &main_);
    if (!tracked_) {
        // No voice was following the object: start from where it is now, at rest.
        lastPosition_ = transform().position();
        placed_ = true;
    }
    // Needs lastPosition_ to be current, and comes before alSourcePlay so the first samples are
    // heard from the right place.
    place(voice, *device, glm::vec3(0.f));
    alSourcePlay(voice.alSource);
    device->track(*this);
}

// Can be called on a voice that is already over, since a zero alSource is skipped. Loop and
// volumeScale stay as they were, and play() sets both again before the next start.
void AudioSource::endVoice(AudioVoice& voice) {
    if (voice.alSource) {
        // Uses find rather than liveDevice, so the source is handed back even when the context
        // cannot be made current.
        if (AudioDevice* device = AudioDevice::find(engine())) device->releaseVoice(voice.alSource);
        voice.alSource = 0;
    }
    voice.playing = false;
    voice.paused = false;
    voice.position = 0.0;
    voice.clip.reset();
}

// Needs a nonzero alSource and a current context; startVoice and applySettingsToAll make sure of
// both.
void AudioSource::applySettings(const AudioVoice& voice, bool isMain) const {
    ALuint s = voice.alSource;
    alSourcef(s, AL_GAIN, mute_ ? 0.f : volume_ * voice.volumeScale);
    // OpenAL wants a positive rate; a pitch of 0 is held as the smallest audible crawl.
    alSourcef(s, AL_PITCH, std::max(pitch_, 1e-3f));
    alSourcei(s, AL_LOOPING, isMain && voice.loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_REFERENCE_DISTANCE, minDistance_);
    alSourcef(s, AL_MAX_DISTANCE, maxDistance_);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
    // Has to agree with the branch in place(): world coordinates at a blend of 1,
    // listener-relative ones below it.
    alSourcei(s, AL_SOURCE_RELATIVE, spatialBlend_ >= 1.f ? AL_FALSE : AL_TRUE);
}

void AudioSource::applySettingsToAll() {
    bool any = main_.alSource != 0;
    for (const AudioVoice& v : oneShots_)
        any = any || v.alSource != 0;
    // With no source held there is nothing to push, and the context is not touched.
    if (!any) return;
    AudioDevice* device = liveDevice(engine());
    if (!device) return;
    if (main_.alSource) {
        applySettings(main_, true);
        // A new blend can switch between world and relative coordinates, so the position is
        // written again along with the settings. Velocity stays at rest until the next syncVoices.
        place(main_, *device, glm::vec3(0.f));
    }
    for (const AudioVoice& v : oneShots_) {
        if (!v.alSource) continue;
        applySettings(v, false);
        place(v, *device, glm::vec3(0.f));
    }
}

void AudioSource::place(const AudioVoice& voice, const AudioDevice& device, const glm::vec3& velocity) const {
    ALuint s = voice.alSource;
    if (device.spatializeStereo_)
        alSourcei(s, AL_SOURCE_SPATIALIZE_SOFT, spatialBlend_ > 0.f ? AL_TRUE : AL_FALSE);
    if (spatialBlend_ >= 1.f) {
        glm::vec3 p = AudioDevice::toOpenAL(lastPosition_);
        glm::vec3 v = AudioDevice::toOpenAL(AudioDevice::limitSpeed(velocity) * dopplerLevel_);
        alSource3f(s, AL_POSITION, p.x, p.y, p.z);
        alSource3f(s, AL_VELOCITY, v.x, v.y, v.z);
        return;
    }
    // Relative to the listener, in the listener's own axes, pulled toward it by (1 - blend):
    // a 2D source sits on the listener, a half-3D one at half its distance.
    glm::vec3 local = glm::inverse(device.listenerRotation()) * (lastPosition_ - device.listenerPosition());
    glm::vec3 p = AudioDevice::toOpenAL(local * spatialBlend_);
    alSource3f(s, AL_POSITION, p.x, p.y, p.z);
    // Velocity is relative to the listener here, so zero means no Doppler at a blend below 1,
    // whatever dopplerLevel_ is.
    alSource3f(s, AL_VELOCITY, 0.f, 0.f, 0.f);
}

bool AudioSource::syncVoices(AudioDevice& device, float deltaTime) {
    // Finished OpenAL voices go back to the pool.
    if (main_.alSource && !main_.paused && alState(main_.alSource) == AL_STOPPED) endVoice(main_);
    for (AudioVoice& v : oneShots_)
        if (v.alSource && !v.paused && alState(v.alSource) == AL_STOPPED) endVoice(v);
    // Has to follow the loops above: endVoice clears playing, and that is what lets a finished
    // shot be erased.
    pruneOneShots();
    bool any = main_.alSource != 0;
    for (const AudioVoice& v : oneShots_)
        any = any || v.alSource != 0;
    if (!any) return false;

    glm::vec3 position = transform().position();
    glm::vec3 velocity(0.f);
    // A move of 2 units in 0.5 s gives a speed of 4. With no earlier position or no elapsed time
    // the source is taken to be at rest, which also avoids dividing by zero.
    if (placed_ && deltaTime > 0.f) velocity = (position - lastPosition_) / deltaTime;
    lastPosition_ = position;
    placed_ = true;
    if (main_.alSource) place(main_, device, velocity);
    for (const AudioVoice& v : oneShots_)
        if (v.alSource) place(v, device, velocity);
    return true;
}

void AudioSource::dropVoices(AudioDevice& device) {
    // Sets syncedAt to now for each voice, so the offsets stored below count on from this moment.
    syncAll();
    auto drop = [&](AudioVoice& v) {
        if (!v.alSource) return;
        // Go on by the clock from where OpenAL was.
        ALfloat seconds = 0.f;
        // Offset and state must be read before releaseVoice, after which the source is no longer
        // this voice's.
        alGetSourcef(v.alSource, AL_SEC_OFFSET, &seconds);
        bool stopped = alState(v.alSource) == AL_STOPPED;
        device.releaseVoice(v.alSource);
        v.alSource = 0;
        // A stopped source reports an offset of 0, so a finished voice left playing would start
        // over on the clock.
        if (stopped) v.playing = false;
        v.position = seconds;
    };
    drop(main_);
    for (AudioVoice& v : oneShots_)
        drop(v);
    // Makes the next startVoice take a fresh position instead of the last one followed.
    tracked_ = false;
}

void AudioSource::pruneOneShots() {
    double t = now();
    auto finished = [&](const AudioVoice& v) {
        if (!v.playing) return true;
        // Shots holding an OpenAL source are left for syncVoices to end. Paused ones are kept
        // explicitly, because soundingOnClock is false for them and they would be erased.
        if (v.alSource || v.paused) return false;
        return !v.soundingOnClock(t, pitch_);
    };
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), finished), oneShots_.end());
}

// --- lifecycle ---

void AudioSource::onEnable() {
    warnedInactive_ = false;
    // Room for overlapping one-shots up front, so a first shot mid-mission allocates nothing.
    if (oneShots_.capacity() == 0) oneShots_.reserve(kOneShotCapacity);
    // Comes after the reserve, and restarts the clip from its beginning on each enable.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::update() {
    if (!oneShots_.empty()) pruneOneShots();
    if (destroyWhenDone_ && !isPlaying()) {
        // Cleared so that destruction is asked for only once.
        destroyWhenDone_ = false;
        scene().destroy(gameObject());
    }
    // Nothing to let go of or to wait for until the next one-shot.
    if (oneShots_.empty() && !destroyWhenDone_) setUpdateAsleep(true);
}

AudioSource* AudioSource::playClipAtPoint(Scene& scene, std::shared_ptr<AudioClip> clip,
                                          const glm::vec3& position, float volume) {
    if (!clip) {
        Log::warning("AudioSource::playClipAtPoint: null clip; nothing plays");
        return nullptr;
    }
    if (!scene.live()) {
        Log::warning("AudioSource::playClipAtPoint: scene '", scene.name(), "' is not live; '", clip->name(),
                     "' does not play");
        return nullptr;
    }
    GameObject& object = scene.createObject("One shot audio");
    object.transform().setPosition(position);
    AudioSource& source = object.addComponent<AudioSource>(std::move(clip));
    source.setSpatialBlend(1.f);
    source.setVolume(volume);
    source.destroyWhenDone_ = true;
    // play() does not wake update the way playOneShot does, and update is what destroys the object
    // at the end of the clip.
    source.setUpdateAsleep(false);
    source.play();
    return &source;
}

} // namespace strike
