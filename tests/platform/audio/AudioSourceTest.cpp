// AudioSource state without a sound device: every case runs with no AudioDevice service at all
// and with one in null mode, which must behave the same, driven only by the game clock.

#include "AudioTestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <cmath>

namespace strike::test {
namespace {

enum class Setup { NoDevice, NullDevice };

// Each TEST_P below runs once per Setup value, with the same expectations for both, so a
// difference between a missing device and a null one fails in one variant only.
class AudioSourceNoSound : public QuietAudioTest, public ::testing::WithParamInterface<Setup> {
protected:
    // The base class with the quiet log is complete before this body runs, so what the device logs
    // while being added is already captured and can be counted.
    AudioSourceNoSound() {
        if (GetParam() == Setup::NullDevice) engine.addService<AudioDevice>(AudioDevice::Mode::Null);
    }
    // The object belongs to the scene, so the reference holds only until the object is destroyed.
    // The default name matters: the null clip test expects it in the log message.
    AudioSource& sourceWith(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        return engine.scene().createObject(name).addComponent<AudioSource>(std::move(clip));
    }
    Engine engine;
};

INSTANTIATE_TEST_SUITE_P(Setups, AudioSourceNoSound, ::testing::Values(Setup::NoDevice, Setup::NullDevice),
                         [](const auto& info) {
                             // The returned text becomes the last part of the test's name, where
                             // GoogleTest accepts only letters, digits and underscores.
                             return info.param == Setup::NoDevice ? "NoDevice" : "NullDevice";
                         });

// With no service added, find() gives null and nothing more can be checked. Otherwise the device
// must have reported null mode exactly once.
TEST_P(AudioSourceNoSound, NullDeviceSaysSoOnce) {
    if (GetParam() == Setup::NoDevice) {
        EXPECT_EQ(AudioDevice::find(engine), nullptr);
        return;
    }
    ASSERT_NE(AudioDevice::find(engine), nullptr);
    EXPECT_TRUE(AudioDevice::find(engine)->nullMode());
    EXPECT_EQ(Log::count("null mode"), 1u);
}

TEST_P(AudioSourceNoSound, PlaysForClipLengthOverPitchOfGameTime) {
    // A 0.5 s clip at 60 frames per second; `lastPlayingTick` is the last tick after which the
    // source still plays, -1 in `stopsAtTick` means it never stops by itself.
    struct Case {
        const char* name;
        float pitch;
        float timeScale;
        bool loop;
        bool mute;
        int lastPlayingTick;
        int stopsAtTick;
    };
    // Ticks to the end are 0.5 s * 60 / (pitch * time scale): 30 at normal speed, 30 / 2 = 15 at
    // pitch 2, and 30 / 0.5 = 60 at either pitch 0.5 or half time scale. The endless cases run 600
    // ticks, 10 s of unscaled time.
    const Case cases[] = {
        {"pitch 1", 1.f, 1.f, false, false, 29, 30},
        {"pitch 2 halves it", 2.f, 1.f, false, false, 14, 15},
        {"pitch 0.5 doubles it", 0.5f, 1.f, false, false, 59, 60},
        {"half time scale doubles it", 1.f, 0.5f, false, false, 59, 60},
        {"time scale 0 holds it", 1.f, 0.f, false, false, 600, -1},
        {"muted keeps its state", 1.f, 1.f, false, true, 29, 30},
        {"a loop plays on", 1.f, 1.f, true, false, 600, -1},
        {"a fast loop plays on", 3.f, 1.f, true, false, 600, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.clock().setTimeScale(c.timeScale);
        AudioSource& source = sourceWith(clipOf(0.5));
        source.setPitch(c.pitch);
        source.setLoop(c.loop);
        source.setMute(c.mute);
        source.play();
        EXPECT_TRUE(source.isPlaying());
        // Checking the tick before the end as well as the end itself pins the length to one frame;
        // a source that stops early fails here, one that stops late fails below.
        tickFrames(engine, c.lastPlayingTick);
        EXPECT_TRUE(source.isPlaying());
        if (c.stopsAtTick > 0) {
            tickFrames(engine, c.stopsAtTick - c.lastPlayingTick);
            EXPECT_FALSE(source.isPlaying());
            // A clip that ran out reports position 0, not its length.
            EXPECT_EQ(source.time(), 0.f);
        }
        EXPECT_EQ(source.mute(), c.mute);
        // Removes the source before the next case, which matters for the looping and held ones
        // that would otherwise play on in the shared engine.
        engine.scene().destroy(source.gameObject());
        engine.tick(kDt);
    }
}

TEST_P(AudioSourceNoSound, TimeRunsAtPitchAndWrapsForLoops) {
    AudioSource& source = sourceWith(clipOf(0.5));
    source.setLoop(true);
    source.setPitch(2.f);
    source.play();
    tickFrames(engine, 21); // 0.35 s at pitch 2 = 0.7 s of clip = one pass and 0.2 s
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.setPitch(1.f); // the pass so far is kept, only the rate changes
    // 6 ticks at pitch 1 add 0.1 s to the 0.2 s already reached. Applying the new pitch to the
    // whole 27 ticks since play() would give 0.45 s instead.
    tickFrames(engine, 6);
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
    source.setLoop(false); // ends at the end of this pass: 0.2 s more
    // 0.2 s are 12 ticks, so the source still plays after 11 and ends on the next.
    tickFrames(engine, 11);
    EXPECT_TRUE(source.isPlaying());
    tickFrames(engine, 1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceNoSound, StopPauseAndPlayAgain) {
    AudioSource& source = sourceWith(clipOf(0.5));
    source.play();
    tickFrames(engine, 12);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    // Two seconds of game time, four times the clip's length, so a pause that let time run on
    // could not go unnoticed.
    tickFrames(engine, 120);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f); // held where it was paused
    source.unPause();
    tickFrames(engine, 17);
    EXPECT_TRUE(source.isPlaying());
    tickFrames(engine, 1); // 12 + 18 ticks of playing make the 0.5 s
    EXPECT_FALSE(source.isPlaying());

    source.play();
    tickFrames(engine, 20);
    source.play(); // restarts from the beginning: a full 30 ticks again
    // 20 + 29 ticks exceed the clip's 30, so the source can still be playing only if the second
    // play() reset the position.
    tickFrames(engine, 29);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
}

// The clip lasts 30 ticks and each shot 60, so the source passes through a stretch where only the
// shots sound. isPlaying() covers both, while time() and clip() speak of the clip alone.
TEST_P(AudioSourceNoSound, OneShotsOverlapWithoutChangingTheClip) {
    auto music = clipOf(0.5, 8000, "music");
    auto shot = clipOf(1.0, 8000, "shot");
    AudioSource& source = sourceWith(music);
    source.play();
    source.playOneShot(shot, 0.5f);
    source.playOneShot(shot);
    EXPECT_EQ(source.clip(), music);
    EXPECT_EQ(source.oneShotCount(), 2u);
    tickFrames(engine, 30); // the clip ended, the shots go on
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    tickFrames(engine, 30);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0u); // finished shots are let go
    tickFrames(engine, 30);               // a quiet spell, then another shot
    source.playOneShot(shot);
    EXPECT_TRUE(source.isPlaying());
    // One tick more than the 60 that the shot's 1 s takes.
    tickFrames(engine, 61);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0u) << "let go after a quiet spell too";

    source.playOneShot(shot);
    source.stop(); // stop ends one-shots too
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0u);
}

TEST_P(AudioSourceNoSound, NullClipIsSilentAndSaidOnce) {
    AudioSource& source = sourceWith(nullptr);
    source.play();
    EXPECT_FALSE(source.isPlaying());
    source.playOneShot(nullptr);
    source.playOneShot(nullptr);
    // Two calls but one message: the warning is not repeated for the same source.
    EXPECT_EQ(Log::count("AudioSource::playOneShot: null clip on 'Speaker'"), 1u);
    tickFrames(engine, 3);
    EXPECT_FALSE(source.isPlaying());
    // With no clip there is no temporary source to return, so callers have to expect null.
    EXPECT_EQ(AudioSource::playClipAtPoint(engine.scene(), nullptr, glm::vec3(0.f)), nullptr);
}

TEST_P(AudioSourceNoSound, DeactivatingOrDisablingStops) {
    struct Case {
        const char* name;
        void (*off)(AudioSource&);
        void (*on)(AudioSource&);
    };
    const Case cases[] = {
        {"object deactivated", [](AudioSource& s) { s.gameObject().setActive(false); },
         [](AudioSource& s) { s.gameObject().setActive(true); }},
        {"component disabled", [](AudioSource& s) { s.setEnabled(false); },
         [](AudioSource& s) { s.setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = sourceWith(clipOf(0.5));
        // A loop can't end by itself, so only switching off can explain the silence checked below.
        source.setLoop(true);
        source.play();
        // The one-shot has 28 of its 30 ticks left when the source is switched off, so it has to
        // be cut as well.
        source.playOneShot(clipOf(0.5));
        tickFrames(engine, 2);
        c.off(source);
        EXPECT_FALSE(source.isPlaying());
        source.play(); // refused while off, with one warning
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(Log::contains("is disabled or its object inactive"));
        c.on(source);
        EXPECT_FALSE(source.isPlaying()); // coming back does not resume
        source.play();
        EXPECT_TRUE(source.isPlaying());
    }
}

TEST_P(AudioSourceNoSound, CopiesTakeTheSettingsButNotThePlayback) {
    // The template scene holds objects to copy from. Its source stays silent even with play on
    // awake set, and only the instance in the live scene starts.
    Scene& templates = engine.scene().templates();
    GameObject& prefab = templates.createObject("Siren");
    AudioSource& original = prefab.addComponent<AudioSource>(clipOf(0.5));
    original.setVolume(0.25f);
    original.setPitch(2.f);
    original.setLoop(true);
    original.setSpatialBlend(1.f);
    original.setMinDistance(3.f);
    original.setMaxDistance(40.f);
    original.setDopplerLevel(0.f);
    original.setPlayOnAwake(true);

    // glm::quat takes w first, so this is the identity rotation.
    GameObject& copy = engine.scene().instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    auto* source = copy.getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Compares the pointers: original and copy share one clip.
    EXPECT_EQ(source->clip(), original.clip());
    EXPECT_EQ(source->volume(), 0.25f);
    EXPECT_EQ(source->pitch(), 2.f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->spatialBlend(), 1.f);
    EXPECT_EQ(source->minDistance(), 3.f);
    EXPECT_EQ(source->maxDistance(), 40.f);
    EXPECT_EQ(source->dopplerLevel(), 0.f);
    EXPECT_TRUE(source->isPlaying()); // play on awake
    EXPECT_FALSE(original.isPlaying());

    // A copy of a playing source starts silent unless it plays on awake.
    source->setPlayOnAwake(false);
    GameObject& second = engine.scene().instantiate(copy);
    EXPECT_FALSE(second.getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceNoSound, ClipAtPointIsATemporary3DVoice) {
    AudioSource* source =
        AudioSource::playClipAtPoint(engine.scene(), clipOf(0.5), glm::vec3(4, 0, -2), 0.7f);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->spatialBlend(), 1.f);
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
    EXPECT_EQ(source->transform().position(), glm::vec3(4, 0, -2));
    // The object is destroyed when the clip ends, leaving the raw pointer dangling. The Ref turns
    // null instead and can be checked afterwards.
    Ref<AudioSource> ref(source);
    tickFrames(engine, 29);
    // The temporary object lives exactly as long as its 0.5 s clip: present after 29 ticks, gone
    // after the 30th.
    EXPECT_NE(engine.scene().find("One shot audio"), nullptr);
    tickFrames(engine, 1);
    EXPECT_EQ(engine.scene().find("One shot audio"), nullptr);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_P(AudioSourceNoSound, SettingsAreClampedToTheirRanges) {
    AudioSource& source = sourceWith(clipOf(0.5));
    source.setVolume(1.5f);
    source.setPitch(-1.f);
    source.setSpatialBlend(2.f);
    source.setDopplerLevel(9.f);
    source.setMinDistance(10.f);
    // Set after the minimum of 10, a smaller maximum is raised to it, so the range never turns
    // inside out.
    source.setMaxDistance(5.f);
    EXPECT_EQ(source.volume(), 1.f);
    EXPECT_EQ(source.pitch(), 0.f);
    EXPECT_EQ(source.spatialBlend(), 1.f);
    EXPECT_EQ(source.dopplerLevel(), 5.f);
    EXPECT_EQ(source.maxDistance(), 10.f);
    // NaN fails every comparison, so an ordinary clamp would hand it through; it has to end up as
    // silence.
    source.setVolume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0.f);
}

} // namespace
} // namespace strike::test
