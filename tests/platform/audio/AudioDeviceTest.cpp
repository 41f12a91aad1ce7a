// AudioDevice on a real OpenAL device. Machines here have no sound card, so OpenAL Soft's wave
// writer (mixing to /dev/null) stands in for one: every OpenAL path runs as on a phone. Nothing
// waits on the wall clock; what is checked is OpenAL's state right after our calls.

#include "AudioTestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"

#include <AL/al.h>

#include <cstdlib>

namespace strike::test {
namespace {

// OpenAL Soft reads its driver choice once, at its first call; set it before any test runs.
class WaveWriterDriver : public ::testing::Environment {
public:
    // GoogleTest runs this after main starts and before the first test, so both variables are set
    // before a fixture constructor opens a device.
    void SetUp() override {
        // The process id keeps test processes that run side by side from overwriting or removing
        // each other's file.
        auto conf = std::filesystem::temp_directory_path() /
                    ("strike_openal_" + std::to_string(::getpid()) + ".conf");
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is published in the environment.
        std::ofstream(conf) << "[wave]\nfile = /dev/null\n";
        // The last argument, 1, replaces a value already present in the environment, so a
        // developer's own OpenAL settings do not leak into the tests.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        conf_ = conf;
    }
    void TearDown() override { std::filesystem::remove(conf_); }

private:
    std::filesystem::path conf_;
};
// Registration happens during static initialisation, ahead of RUN_ALL_TESTS. GoogleTest takes
// ownership of the object and deletes it, so nothing here may free it.
const auto* const kWaveDriver = ::testing::AddGlobalTestEnvironment(new WaveWriterDriver);

class AudioDeviceOpen : public QuietAudioTest {
protected:
    AudioDeviceOpen() : device(engine.addService<AudioDevice>(AudioDevice::Mode::Auto)) {}

    static glm::vec3 listener3f(ALenum what) {
        glm::vec3 v;
        alGetListener3f(what, &v.x, &v.y, &v.z);
        return v;
    }
    static glm::vec3 source3f(unsigned source, ALenum what) {
        glm::vec3 v;
        alGetSource3f(source, what, &v.x, &v.y, &v.z);
        return v;
    }
    static int sourcei(unsigned source, ALenum what) {
        ALint v = 0;
        alGetSourcei(source, what, &v);
        return v;
    }

    // Must stay declared before `device`: members are built in declaration order, and the
    // initialiser of `device` calls addService on this engine.
    Engine engine;
    AudioDevice& device;
};

// Compares each axis with a small tolerance, because turning degrees into axes leaves rounding:
// the cosine of 90 degrees in floats is close to 0, not equal to it.
void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(AudioDeviceOpen, ListenerFollowsItsObjectInOpenALAxes) {
    ASSERT_FALSE(device.nullMode()) << "the wave writer should open as a device";
    struct Case {
        const char* name;
        glm::vec3 euler; // pitch, yaw, roll in degrees
        glm::vec3 at;    // expected OpenAL "at" vector
        glm::vec3 up;    // expected OpenAL "up" vector
    };
    // Game space has +z forward and OpenAL has -z forward, so the expected vectors are the
    // object's forward and up with z negated. Pitched by 90 the object's up is (0, 0, 1), which
    // gives (0, 0, -1) here.
    const Case cases[] = {
        {"facing +z is OpenAL's -z", {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"turned right faces +x", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {"turned around faces +z", {0, 180, 0}, {0, 0, 1}, {0, 1, 0}},
        {"pitched down looks down, up tips forward", {90, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    GameObject& camera = engine.scene().createObject("Main Camera");
    camera.addComponent<AudioListener>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same position in each case leaves the listener at a known place, from which the
        // velocity check after the loop measures its one-frame step.
        camera.transform().setPosition({1, 2, 3});
        camera.transform().setEulerAngles(c.euler);
        // The pose is read back after a tick because the listener is brought up to date in the
        // engine's frame, not by the transform setters.
        engine.tick(kDt);
        expectNear(listener3f(AL_POSITION), {1, 2, -3});
        // AL_ORIENTATION fills six floats, the "at" vector first and then "up"; a smaller array
        // would be overrun.
        ALfloat o[6];
        alGetListenerfv(AL_ORIENTATION, o);
        expectNear({o[0], o[1], o[2]}, c.at);
        expectNear({o[3], o[4], o[5]}, c.up);
    }
    // Moving 0.5 units along +z in one frame is 30 units/s along OpenAL's -z.
    camera.transform().setPosition({1, 2, 3.5f});
    engine.tick(kDt);
    expectNear(listener3f(AL_VELOCITY), {0, 0, -30});
    AudioListener::setVolume(0.25f);
    engine.tick(kDt);
    ALfloat gain = 0.f;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    // The volume is static and outlives this engine, so it is put back to 1 for the tests that run
    // later in the same process.
    AudioListener::setVolume(1.f);
}

// Blend 0 pins the source to the listener, 1 places it in the world with z negated, and values
// between scale its offset in listener space: 2 units to the left at blend 0.5 give x = -2 * 0.5 =
// -1.
TEST_F(AudioDeviceOpen, SourcesArePlacedBySpatialBlend) {
    ASSERT_FALSE(device.nullMode());
    GameObject& camera = engine.scene().createObject("Main Camera");
    camera.addComponent<AudioListener>();
    camera.transform().setEulerAngles({0, 90, 0}); // listener faces +x
    GameObject& speaker = engine.scene().createObject("Speaker");
    speaker.transform().setPosition({0, 0, 2});
    AudioSource& source = speaker.addComponent<AudioSource>(clipOf(30.0));
    source.setMinDistance(2.f);
    source.setMaxDistance(20.f);
    source.setDopplerLevel(0.5f);
    struct Case {
        float blend;
        bool relative;
        glm::vec3 position; // expected OpenAL position
    };
    // The speaker is 2 units to the listener's left: OpenAL's -x in listener space.
    const Case cases[] = {{0.f, true, {0, 0, 0}}, {0.5f, true, {-1, 0, 0}}, {1.f, false, {0, 0, -2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        source.setSpatialBlend(c.blend);
        source.play();
        engine.tick(kDt);
        // Asked for again in each case, since every play() may be given a different voice.
        unsigned al = source.alSource();
        ASSERT_NE(al, 0u);
        EXPECT_EQ(sourcei(al, AL_SOURCE_RELATIVE), c.relative ? AL_TRUE : AL_FALSE);
        expectNear(source3f(al, AL_POSITION), c.position);
        ALfloat ref = 0.f, max = 0.f;
        alGetSourcef(al, AL_REFERENCE_DISTANCE, &ref);
        alGetSourcef(al, AL_MAX_DISTANCE, &max);
        EXPECT_EQ(ref, 2.f);
        EXPECT_EQ(max, 20.f);
    }
    // Doppler: 1 unit per frame along +z at doppler level 0.5 is 30 units/s along OpenAL's -z.
    speaker.transform().setPosition({0, 0, 3});
    // The last case left the blend at 1, so the velocity is expected in world axes rather than
    // relative to the turned listener.
    engine.tick(kDt);
    expectNear(source3f(source.alSource(), AL_VELOCITY), {0, 0, -30});
    ALint model = 0;
    // The distance model belongs to the OpenAL context and not to a source, so it is queried
    // without a source name.
    model = alGetInteger(AL_DISTANCE_MODEL);
    EXPECT_EQ(model, AL_LINEAR_DISTANCE_CLAMPED);
}

// No tick runs until the end of this test, which shows that play, mute, pause and unPause reach
// OpenAL at once. The 30 s clip is far too long to finish by itself meanwhile.
TEST_F(AudioDeviceOpen, StateComesFromOpenAL) {
    ASSERT_FALSE(device.nullMode());
    AudioSource& source = engine.scene().createObject("Speaker").addComponent<AudioSource>(clipOf(30.0));
    source.setVolume(0.5f);
    source.play();
    unsigned al = source.alSource();
    ASSERT_NE(al, 0u);
    EXPECT_EQ(sourcei(al, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_TRUE(source.isPlaying());
    source.setMute(true);
    ALfloat gain = 1.f;
    alGetSourcef(al, AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.f);
    EXPECT_TRUE(source.isPlaying()); // muted, still playing
    source.pause();
    EXPECT_EQ(sourcei(al, AL_SOURCE_STATE), AL_PAUSED);
    EXPECT_FALSE(source.isPlaying());
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    // OpenAL reaching the end of the clip is seen at the next audio phase: the voice goes back.
    alSourceStop(al);
    // The stop is visible straight away because the state is asked from OpenAL, while the voice is
    // held until the tick below returns it and alSource() becomes 0.
    EXPECT_FALSE(source.isPlaying());
    engine.tick(kDt);
    EXPECT_EQ(source.alSource(), 0u);
    EXPECT_EQ(device.voicesInUse(), 0u);
}

TEST_F(AudioDeviceOpen, VoicesGoBackToThePool) {
    ASSERT_FALSE(device.nullMode());
    auto clip = clipOf(30.0);
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*end)(AudioSource&);
    };
    const Case cases[] = {
        {"stop", [](AudioSource& s) { s.stop(); }},
        {"deactivate", [](AudioSource& s) { s.gameObject().setActive(false); }},
        {"destroy", [](AudioSource& s) { s.scene().destroy(s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = engine.scene().createObject("Speaker").addComponent<AudioSource>(clip);
        source.play();
        source.playOneShot(clip);
        source.playOneShot(clip);
        // One voice for the clip and one for each of the two overlapping one-shots.
        EXPECT_EQ(device.voicesInUse(), 3u);
        engine.tick(kDt);
        // `source` is not touched after this call, since in the "destroy" case the reference may
        // no longer be valid.
        c.end(source);
        engine.tick(kDt);
        EXPECT_EQ(device.voicesInUse(), 0u);
    }
    // The pool is reused, not grown.
    AudioSource& again = engine.scene().createObject("Again").addComponent<AudioSource>(clip);
    again.play();
    EXPECT_EQ(device.voicesInUse(), 1u);
}

// The listener enabled last wins: the second at x = 2, then the first at x = 1 once the second is
// inactive. Reactivating the second counts as enabling it anew, so it takes over again.
TEST_F(AudioDeviceOpen, MostRecentlyEnabledListenerIsUsed) {
    GameObject& first = engine.scene().createObject("First");
    first.transform().setPosition({1, 0, 0});
    first.addComponent<AudioListener>();
    GameObject& second = engine.scene().createObject("Second");
    second.transform().setPosition({2, 0, 0});
    second.addComponent<AudioListener>();
    engine.tick(kDt);
    expectNear(listener3f(AL_POSITION), {2, 0, 0});
    second.setActive(false);
    engine.tick(kDt);
    expectNear(listener3f(AL_POSITION), {1, 0, 0});
    second.setActive(true);
    engine.tick(kDt);
    expectNear(listener3f(AL_POSITION), {2, 0, 0});
    EXPECT_EQ(AudioListener::active(engine), second.getComponent<AudioListener>());
}

TEST(AudioListenerVolume, IsClampedAndOutlivesTheEngine) {
    {
        // The inner scope destroys this engine before the next one is built, so the 0.4 read later
        // can't have come from a living engine.
        Engine engine;
        AudioListener::setVolume(1.5f);
        EXPECT_EQ(AudioListener::volume(), 1.f);
        AudioListener::setVolume(-2.f);
        EXPECT_EQ(AudioListener::volume(), 0.f);
        AudioListener::setVolume(0.4f);
    }
    Engine next;
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    // Restores the shared volume for later tests.
    AudioListener::setVolume(1.f);
}

} // namespace
} // namespace strike::test
