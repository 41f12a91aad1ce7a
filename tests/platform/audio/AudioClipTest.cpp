// AudioClip: WAV files of the layouts content may ship come out as 16-bit mono or stereo with
// the right length; broken files and bad sample sets are log lines and nullptr, never a crash.

#include "AudioTestSupport.h"

#include <cmath>

namespace strike::test {
namespace {

// Clips are cached by path in static storage, so the cache is emptied before and after each test;
// no clip from another test can stand in for one loaded here.
class AudioClipFiles : public QuietAudioTest {
protected:
    AudioClipFiles() { AudioClip::clearCache(); }
    ~AudioClipFiles() override { AudioClip::clearCache(); }
    std::string file(const char* name) const { return (dir.path() / name).string(); }
    TempDir dir;
};

// `frames` frames of `channels` channels, each sample from `sample(frame, channel)` as raw bytes.
template <class Sample> std::vector<std::uint8_t> pcm(int frames, int channels, Sample (*sample)(int, int)) {
    // Frames are interleaved as WAV expects: all channels of frame 0, then all of frame 1, with
    // each sample's bytes in the machine's own order.
    std::vector<std::uint8_t> bytes;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            Sample s = sample(f, c);
            auto* p = reinterpret_cast<const std::uint8_t*>(&s);
            bytes.insert(bytes.end(), p, p + sizeof(Sample));
        }
    return bytes;
}

TEST_F(AudioClipFiles, LoadsEveryCommonLayoutAs16Bit) {
    struct Case {
        const char* name;
        // Format tag 1 is integer PCM and 3 is IEEE float.
        std::uint16_t formatTag, channels;
        std::uint32_t rate;
        std::uint16_t bits;
        std::vector<std::uint8_t> data;
        int expectChannels;
        float expectLength;
        std::int16_t expectFirst; // first sample after conversion
        // Allowed rounding. A float 0.5 becomes 16384 or a neighbour, depending on the scale
        // factor used, while the integer rows must match exactly.
        int tolerance;
    };
    // The 8-bit row shows the conversion: WAV stores 8-bit samples unsigned around 128, so 0xC0 is
    // 192 - 128 = 64, and 64 × 256 = 16384. Four channels come out as two, with the length still
    // counted in frames: 2000 / 8000 = 0.25 s.
    const Case cases[] = {
        {"pcm16_mono.wav", 1, 1, 8000, 16,
         pcm<std::int16_t>(4000, 1, [](int, int) { return std::int16_t(1234); }), 1, 0.5f, 1234, 0},
        {"pcm16_stereo.wav", 1, 2, 22050, 16,
         pcm<std::int16_t>(11025, 2, [](int, int c) { return std::int16_t(c ? -300 : 300); }), 2, 0.5f, 300,
         0},
        {"pcm8_mono.wav", 1, 1, 11025, 8,
         pcm<std::uint8_t>(11025, 1, [](int, int) { return std::uint8_t(0xC0); }), 1, 1.f, 16384, 0},
        {"float_mono.wav", 3, 1, 16000, 32, pcm<float>(8000, 1, [](int, int) { return 0.5f; }), 1, 0.5f,
         16384, 2},
        {"pcm16_quad.wav", 1, 4, 8000, 16,
         pcm<std::int16_t>(2000, 4, [](int, int) { return std::int16_t(0); }), 2, 0.25f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWav(dir.path() / c.name, c.formatTag, c.channels, c.rate, c.bits, c.data);
        auto clip = AudioClip::load(file(c.name));
        // The log line after << is evaluated only when the assertion fails, which is when the
        // loader has written one.
        ASSERT_NE(clip, nullptr) << Log::lines().back().text;
        EXPECT_EQ(clip->channels(), c.expectChannels);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.rate));
        EXPECT_NEAR(clip->length(), c.expectLength, 1e-6f);
        EXPECT_NEAR(clip->samples()[0], c.expectFirst, c.tolerance);
        // The clip is named after the file without directory or extension.
        EXPECT_EQ(clip->name(), std::filesystem::path(c.name).stem().string());
    }
}

// Loads every file both ways and demands equal figures, including files whose headers disagree
// with their contents, where a shortcut that trusts the header would differ from the decoder.
TEST_F(AudioClipFiles, LengthOnlyClipsHaveTheFiguresOfTheDecodedOnesButNoSamples) {
    const auto tone = [](int f, int c) { return std::int16_t(f * 7 + c); };
    writeWav(dir.path() / "mono.wav", 1, 1, 22050, 16, pcm<std::int16_t>(2205, 1, tone));
    writeWav(dir.path() / "stereo.wav", 1, 2, 44100, 16, pcm<std::int16_t>(441, 2, tone));
    writeWav(dir.path() / "pcm8.wav", 1, 1, 11025, 8,
             pcm<std::uint8_t>(1000, 1, [](int, int) { return std::uint8_t(0x90); }));
    writeWav(dir.path() / "float.wav", 3, 1, 16000, 32, pcm<float>(800, 1, [](int, int) { return 0.25f; }));
    writeWav(dir.path() / "quad.wav", 1, 4, 8000, 16, pcm<std::int16_t>(500, 4, tone));
    // A plain file with bytes after its data chunk (its RIFF size still covers them).
    std::vector<std::uint8_t> tail = bytesOf(file("mono.wav"));
    // A complete extra chunk: 4 bytes of id, 4 of little-endian size (2) and 2 of data, 10 bytes
    // in all.
    tail.insert(tail.end(), {'J', 'U', 'N', 'K', 2, 0, 0, 0, 1, 2});
    // Byte 4 is the lowest byte of the RIFF size, which has to grow by the same 10 bytes.
    tail[4] = static_cast<std::uint8_t>(tail[4] + 10);
    writeBytes(file("tail.wav"), tail);
    // A RIFF size that does not match the file, and a data chunk shorter than it claims.
    std::vector<std::uint8_t> riff = bytesOf(file("mono.wav"));
    // Now claims two bytes more than the file holds.
    riff[4] = static_cast<std::uint8_t>(riff[4] + 2);
    writeBytes(file("riffsize.wav"), riff);
    std::vector<std::uint8_t> cut = bytesOf(file("stereo.wav"));
    // A stereo 16-bit frame takes 4 bytes, so cutting 6 removes one and a half frames: the data no
    // longer has the claimed size and ends within a frame.
    cut.resize(cut.size() - 6);
    writeBytes(file("cut.wav"), cut);

    for (const char* name : {"mono.wav", "stereo.wav", "pcm8.wav", "float.wav", "quad.wav", "tail.wav",
                             "riffsize.wav", "cut.wav"}) {
        SCOPED_TRACE(name);
        const auto decoded = AudioClip::load(file(name));
        const auto outline = AudioClip::load(file(name), AudioClip::Keep::LengthOnly);
        ASSERT_NE(decoded, nullptr) << Log::lines().back().text;
        ASSERT_NE(outline, nullptr) << Log::lines().back().text;
        // The two kinds are cached apart. If they shared an entry, a caller wanting sound could be
        // handed a clip without samples.
        EXPECT_NE(outline, decoded);
        EXPECT_EQ(outline->name(), decoded->name());
        EXPECT_EQ(outline->channels(), decoded->channels());
        EXPECT_EQ(outline->frequency(), decoded->frequency());
        EXPECT_EQ(outline->frames(), decoded->frames());
        // Compared exactly, with no tolerance: both ways must reach the same length.
        EXPECT_EQ(outline->preciseLength(), decoded->preciseLength());
        EXPECT_TRUE(outline->samples().empty());
        EXPECT_EQ(AudioClip::load(file(name), AudioClip::Keep::LengthOnly), outline);
    }
    EXPECT_EQ(AudioClip::load(file("mono.wav"), AudioClip::Keep::LengthOnly)->frames(), 2205u);

    // Broken files are refused with the decoder's line either way.
    std::vector<std::uint8_t> noData = bytesOf(file("mono.wav"));
    // Keeps the 12-byte RIFF header and the 24-byte format chunk and drops everything from the
    // data chunk on.
    noData.resize(36);
    noData[4] = 28;
    writeBytes(file("nodata.wav"), noData);
    for (const char* name : {"nodata.wav", "absent.wav"}) {
        SCOPED_TRACE(name);
        // Cleared before each load, so the last line belongs to that load alone.
        Log::clear();
        EXPECT_EQ(AudioClip::load(file(name)), nullptr);
        const std::string full = Log::lines().empty() ? "" : Log::lines().back().text;
        Log::clear();
        EXPECT_EQ(AudioClip::load(file(name), AudioClip::Keep::LengthOnly), nullptr);
        // Stops here if nothing was logged, since back() on an empty list is undefined.
        ASSERT_FALSE(Log::lines().empty());
        EXPECT_EQ(Log::lines().back().text, full);
    }
}

TEST_F(AudioClipFiles, SamePathIsLoadedOnce) {
    writeWav(dir.path() / "shot.wav", 1, 1, 8000, 16, std::vector<std::uint8_t>(800, 0));
    auto first = AudioClip::load(file("shot.wav"));
    ASSERT_NE(first, nullptr);
    // Equal pointers: the second load returns the cached clip.
    EXPECT_EQ(AudioClip::load(file("shot.wav")), first);
    AudioClip::clearCache();
    auto reloaded = AudioClip::load(file("shot.wav"));
    ASSERT_NE(reloaded, nullptr);
    // The first clip is still held here, so clearing the cache gives up the cache's share without
    // destroying clips in use. The new load is a separate clip with its own id.
    EXPECT_NE(reloaded->id(), first->id());
}

TEST_F(AudioClipFiles, BrokenFilesAreLoggedAndNull) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes; // empty: the file is not written at all
        const char* reason;
    };
    std::string riffOnly = "RIFF\x04\0\0\0WAVE";
    const Case cases[] = {
        {"missing.wav", {}, "file not found"},
        {"garbage.wav", std::vector<std::uint8_t>(64, 0x5a), "not a readable WAV file"},
        {"truncated.wav", std::vector<std::uint8_t>(riffOnly.begin(), riffOnly.end()),
         "not a readable WAV file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        // Writes nothing for the row without bytes, so that path really does not exist.
        if (!c.bytes.empty())
            std::ofstream(dir.path() / c.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()),
                       static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EQ(AudioClip::load(file(c.name)), nullptr);
        EXPECT_TRUE(Log::contains("AudioClip::load: '" + file(c.name) + "': " + c.reason))
            << (Log::lines().empty() ? "" : Log::lines().back().text);
    }
    // A source given the broken clip stays silent.
    Engine engine;
    // The failed load returns null, and the source must accept that as its clip.
    AudioSource& source = engine.scene().createObject("Speaker").addComponent<AudioSource>(
        AudioClip::load(file("garbage.wav")));
    source.play();
    // One frame runs after play(), so a source that started late would be noticed too.
    engine.tick(kDt);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioClipSamples, BadSampleSetsAreRefusedByName) {
    QuietLog quiet;
    struct Case {
        const char* reason;
        std::vector<std::int16_t> samples;
        int channels, rate;
    };
    // Each row breaks one rule and keeps the others, so the reason logged is unambiguous. Three
    // samples in three channels, for example, make a whole frame, which leaves the channel count
    // as the only objection.
    const Case cases[] = {
        {"channels must be 1 or 2", {1, 2, 3}, 3, 8000},
        {"rate must be within 1..384000", {1, 2}, 1, 0},
        {"no samples", {}, 1, 8000},
        {"samples are not whole frames", {1, 2, 3}, 2, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Log::clear();
        EXPECT_EQ(AudioClip::fromSamples("beep", c.samples, c.channels, c.rate), nullptr);
        EXPECT_TRUE(Log::contains(std::string("AudioClip::fromSamples: clip 'beep': ") + c.reason));
    }
    auto stereo = AudioClip::fromSamples("beep", std::vector<std::int16_t>(8000, 7), 2, 8000);
    ASSERT_NE(stereo, nullptr);
    // Frames count all channels together: 8000 samples / 2 channels = 4000 frames, and 4000 / 8000
    // per second = 0.5 s.
    EXPECT_EQ(stereo->frames(), 4000u);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
}

} // namespace
} // namespace strike::test
