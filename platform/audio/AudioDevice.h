#pragma once
// AudioDevice: the engine service that owns the OpenAL device and context. In FramePhase::Audio
// it moves the OpenAL listener to the active AudioListener, moves every playing source with its
// object (velocities from the frame's movement feed Doppler) and frees finished one-shot voices.
//
// When no device opens (no sound card, OpenAL's null driver in headless runs, or Mode::Null) the
// service runs in null mode, said once in the log: nothing is heard and every source keeps its
// state on the game clock. Code never needs to check: sources behave the same without this
// service at all.
//
// Coordinates: ours are y up, +z forward, +x right; OpenAL's are right-handed with -z forward.
// Every position, velocity and orientation crosses over through toOpenAL(), which negates z.

#include "platform/core/Ref.h"
#include "platform/core/Service.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace strike {

class AudioClip;
class AudioListener;
class AudioSource;
class Engine;

class AudioDevice final : public Service {
public:
    enum class Mode {
        Auto, // open the default output device; fall back to null mode when none opens
        Null, // never open a device
    };

    explicit AudioDevice(Mode mode = Mode::Auto);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The engine's audio device service, or nullptr when audio was never set up.
    static AudioDevice* find(Engine& engine);

    // No OpenAL device: sources keep their state on the game clock only.
    bool nullMode() const { return context_ == nullptr; }
    // The output device's name ("" in null mode).
    const std::string& deviceName() const { return deviceName_; }
    // OpenAL sources currently lent to voices.
    std::size_t voicesInUse() const { return sourcesMade_ - freeSources_.size(); }

    void onPhase(FramePhase phase, Engine& engine) override;

    // Our coordinates to OpenAL's, for points, directions and velocities alike.
    static glm::vec3 toOpenAL(const glm::vec3& v) { return {v.x, v.y, -v.z}; }
    // Velocities fed to Doppler are capped at this speed (units/s), so a teleport (respawn, scene
    // placement) is not heard as a sonic boom of pitch.
    static constexpr float kMaxDopplerSpeed = 150.f;
    static glm::vec3 limitSpeed(const glm::vec3& velocity);

    // World pose of the listener as of this frame's audio phase (origin, no rotation without one).
    const glm::vec3& listenerPosition() const { return listenerPosition_; }
    const glm::quat& listenerRotation() const { return listenerRotation_; }

    // --- AudioSource use ---
    // An OpenAL source, reset and with the clip's buffer bound, or 0 in null mode or when every
    // source is taken (the voice then keeps time on the game clock).
    unsigned acquireVoice(const AudioClip& clip);
    // Stops the source, unbinds its buffer and puts it back in the pool.
    void releaseVoice(unsigned source);
    // The source holds OpenAL voices: follow its object each audio phase until it holds none.
    void track(AudioSource& source);
    // Makes this device's context current for the AL calls that follow; false in null mode.
    bool makeCurrent();
    // A clip died: its buffer is deleted on every open device.
    static void forgetClip(std::uint64_t clipId);

private:
    void open();
    void close();
    void updateListener(Engine& engine);
    void updateSources(float deltaTime);
    unsigned bufferFor(const AudioClip& clip);

    // Upper bound on OpenAL sources made; OpenAL Soft's default device allows 256.
    static constexpr std::size_t kMaxSources = 255;

    void* device_ = nullptr;  // ALCdevice*
    void* context_ = nullptr; // ALCcontext*
    std::string deviceName_;
    std::vector<unsigned> freeSources_;
    std::size_t sourcesMade_ = 0;
    bool exhaustedLogged_ = false;
    bool spatializeStereo_ = false;
    std::unordered_map<std::uint64_t, unsigned> buffers_; // clip id → OpenAL buffer
    std::vector<Ref<AudioSource>> tracked_;

    Ref<AudioListener> listener_;
    glm::vec3 listenerPosition_{0.f};
    glm::quat listenerRotation_{1.f, 0.f, 0.f, 0.f};
    bool listenerPlaced_ = false;
    float appliedGain_ = -1.f;

    friend class AudioSource;
};

} // namespace strike
