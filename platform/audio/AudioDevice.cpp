/*
 * Runs the OpenAL side of sound: one device and context, a pool of sources lent out as voices, and
 * one buffer for each clip played. In the audio phase the listener's pose comes first, then the
 * gain, then the tracked sources, which stay listed while syncVoices returns true. Voices come
 * from acquireVoice and go back through releaseVoice. A null context_ marks null mode, and
 * makeCurrent() guards the AL calls with it. Open devices are also listed globally so that a dying
 * clip can reach its buffers.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace strike {

namespace {

// Every open device, so a dying clip can delete its buffer wherever it was uploaded.
// Never destroyed: clips cached in statics may die after it at exit.
std::vector<AudioDevice*>& openDevices() {
    static auto* devices = new std::vector<AudioDevice*>;
    return *devices;
}

ALCdevice* alcDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* alcContext(void* p) { return static_cast<ALCcontext*>(p); }

// OpenAL Soft's null driver opens fine but plays to nowhere on the wall clock; headless runs
// want the game-clock null mode instead.
constexpr const char* kNullDriverName = "No Output";

} // namespace

AudioDevice::AudioDevice(Mode mode) {
    if (mode == Mode::Auto) open();
    if (nullMode()) Log::info("AudioDevice: no audio output device; running without sound (null mode)");
}

AudioDevice::~AudioDevice() { close(); }

// Keeps the direction and scales the length: 600 units/s is multiplied by 0.25 to give 150. A
// speed that is infinite or not a number becomes zero, so it does not reach OpenAL.
glm::vec3 AudioDevice::limitSpeed(const glm::vec3& velocity) {
    float speed = glm::length(velocity);
    if (!std::isfinite(speed)) return glm::vec3(0.f);
    return speed > kMaxDopplerSpeed ? velocity * (kMaxDopplerSpeed / speed) : velocity;
}

AudioDevice* AudioDevice::find(Engine& engine) { return engine.findService<AudioDevice>(); }

void AudioDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return;
    const ALCchar* name = nullptr;
    // With this extension OpenAL can give the full name of the output; otherwise the plainer
    // device name is used.
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
        name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    std::string deviceName = name ? name : "";
    if (deviceName == kNullDriverName) {
        alcCloseDevice(device);
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::warning("AudioDevice: cannot create an OpenAL context on '", deviceName, "'");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    // The members are set only once the context is current, so every earlier return leaves the
    // object in null mode.
    device_ = device;
    context_ = context;
    deviceName_ = std::move(deviceName);
    // Linear roll-off from each source's min to its max distance, silent beyond.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alDopplerFactor(1.f);
    alSpeedOfSound(343.3f);
    spatializeStereo_ = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
    openDevices().push_back(this);
    Log::info("AudioDevice: opened '", deviceName_, "'");
}

// The order matters. Voices are dropped first so that the sources they release are in the pool
// when it is emptied, and sources go before buffers because OpenAL will not delete a buffer still
// attached to a source. A second call finds no context and does nothing.
void AudioDevice::close() {
    if (!context_) return;
    makeCurrent();
    for (auto& ref : tracked_)
        if (AudioSource* s = ref.get()) s->dropVoices(*this);
    tracked_.clear();
    for (unsigned s : freeSources_) {
        ALuint id = s;
        alDeleteSources(1, &id);
    }
    freeSources_.clear();
    sourcesMade_ = 0;
    for (auto& [clip, buffer] : buffers_) {
        ALuint id = buffer;
        alDeleteBuffers(1, &id);
    }
    buffers_.clear();
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(alcContext(context_));
    alcCloseDevice(alcDevice(device_));
    context_ = nullptr;
    device_ = nullptr;
    auto& devices = openDevices();
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
}

// The current context is shared by the whole process, so another device may have changed it since
// the last call.
bool AudioDevice::makeCurrent() {
    if (!context_) return false;
    if (alcGetCurrentContext() != alcContext(context_)) alcMakeContextCurrent(alcContext(context_));
    return true;
}

// Uploads a clip on its first use and returns the stored buffer afterwards. The buffer is recorded
// only after a successful upload, so a failed clip is tried again next time.
unsigned AudioDevice::bufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
    if (clip.samples().empty()) {
        Log::error("AudioDevice: clip '", clip.name(),
                   "' was loaded without its samples and cannot be played");
        return 0;
    }
    // Reading the error clears it, so the check below sees only what alGenBuffers did.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::error("AudioDevice: cannot create a buffer for clip '", clip.name(), "'");
        return 0;
    }
    auto samples = clip.samples();
    // The size is in bytes: 100 stereo frames are 200 samples, or 400 bytes.
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::error("AudioDevice: cannot upload clip '", clip.name(), "' (", clip.frames(), " frames)");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.id(), buffer);
    return buffer;
}

// The buffer is fetched first, so a clip that cannot be played takes no source. A pooled source is
// preferred; a new one is made only when the pool is empty and fewer than kMaxSources exist.
unsigned AudioDevice::acquireVoice(const AudioClip& clip) {
    if (!makeCurrent()) return 0;
    ALuint buffer = bufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
    } else if (sourcesMade_ < kMaxSources) {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            source = 0;
        else
            ++sourcesMade_;
    }
    if (!source) {
        // Logged once for each device, however many sounds fail to get a source.
        if (!exhaustedLogged_)
            Log::warning("AudioDevice: every OpenAL source is in use; further sounds keep time silently");
        exhaustedLogged_ = true;
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // A pooled source keeps the settings of its last voice, so these are set back before it is
    // lent again.
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    return source;
}

// Pass a voice back once only: a second release would list it twice and lend it to two sounds. It
// is stopped first because OpenAL refuses to change the buffer of a playing source.
void AudioDevice::releaseVoice(unsigned source) {
    if (!source || !makeCurrent()) return;
    ALuint id = source;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    freeSources_.push_back(source);
}

void AudioDevice::track(AudioSource& source) {
    // The flag keeps a source from being listed twice, which would advance it twice in one audio
    // phase.
    if (source.tracked_) return;
    source.tracked_ = true;
    tracked_.emplace_back(&source);
}

void AudioDevice::forgetClip(std::uint64_t clipId) {
    for (AudioDevice* device : openDevices()) {
        auto it = device->buffers_.find(clipId);
        if (it == device->buffers_.end()) continue;
        // Buffer ids belong to their own device, so its context must be current before the delete.
        device->makeCurrent();
        ALuint id = it->second;
        alDeleteBuffers(1, &id);
        device->buffers_.erase(it);
    }
}

void AudioDevice::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Audio) return;
    // Runs before the null-mode check because listenerPosition() and listenerRotation() must stay
    // up to date without a device too.
    updateListener(engine);
    if (!makeCurrent()) return;
    float gain = AudioListener::audibleVolume();
    // appliedGain_ starts at -1, so the first volume of 0 or more is sent; later ones only when
    // they change.
    if (gain != appliedGain_) {
        alListenerf(AL_GAIN, gain);
        appliedGain_ = gain;
    }
    updateSources(engine.clock().deltaTime());
}

// Velocity is the movement since the last phase divided by the frame time: 0.5 units in 0.1 s
// gives 5 units/s. It is zero for a newly active listener, whose previous position is not known,
// and when no time has passed. With no active listener the last pose is kept.
void AudioDevice::updateListener(Engine& engine) {
    AudioListener* listener = AudioListener::active(engine);
    if (!listener) return;
    const Transform& t = listener->transform();
    glm::vec3 position = t.position();
    float dt = engine.clock().deltaTime();
    glm::vec3 velocity(0.f);
    if (listener_.get() == listener && listenerPlaced_ && dt > 0.f)
        velocity = (position - listenerPosition_) / dt;
    listener_ = listener;
    listenerPlaced_ = true;
    listenerPosition_ = position;
    listenerRotation_ = t.rotation();
    if (!makeCurrent()) return;
    glm::vec3 p = toOpenAL(position);
    glm::vec3 v = toOpenAL(limitSpeed(velocity));
    glm::vec3 at = toOpenAL(t.forward());
    glm::vec3 up = toOpenAL(t.up());
    // OpenAL expects the forward vector first, then up.
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListener3f(AL_VELOCITY, v.x, v.y, v.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::updateSources(float deltaTime) {
    for (std::size_t i = 0; i < tracked_.size();) {
        AudioSource* source = tracked_[i].get();
        bool keep = source && source->syncVoices(*this, deltaTime);
        if (keep) {
            ++i;
            continue;
        }
        if (source) source->tracked_ = false;
        // The last entry fills the gap and i stays put, so that entry is visited next: with A, B,
        // C and B finished, C moves to index 1 and is updated in this same pass. The order of the
        // list is not kept.
        tracked_[i] = tracked_.back();
        tracked_.pop_back();
    }
}

} // namespace strike
