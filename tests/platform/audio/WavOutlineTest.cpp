// WavOutline: only the plainest 16-bit PCM files are measured from their headers; every other
// shape is left to the decoder.

#include "platform/audio/WavOutline.h"
#include "AudioTestSupport.h"

#include <optional>

namespace strike::test {
namespace {

// Above the rate of every case in the table, so none of those is refused for its rate.
constexpr int kMaxRate = 384000;

std::vector<std::uint8_t> silence(std::size_t bytes) { return std::vector<std::uint8_t>(bytes, 0); }

class WavOutlineFiles : public QuietAudioTest {
protected:
    // A file of the plain shape: `channels` of 16-bit PCM at `rate`, `frames` long.
    std::vector<std::uint8_t> plain(int channels, std::uint32_t rate, std::size_t frames) {
        // Each call overwrites the same file. Callers get the bytes, which they can damage in
        // memory before writing them out as a case.
        const std::filesystem::path path = dir.path() / "plain.wav";
        writeWav(path, 1, static_cast<std::uint16_t>(channels), rate, 16,
                 silence(frames * static_cast<std::size_t>(channels) * 2));
        return bytesOf(path);
    }
    TempDir dir;
};

// The patches rely on the layout writeWav produces: RIFF size at byte 4, byte rate at 28, data
// size at 40, samples from 44. Only the low byte of a size is changed, which works because none of
// these sums carries or borrows.
TEST_F(WavOutlineFiles, OnlyThePlainShapeIsMeasured) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<WavOutline> expect;
    };
    // The extra chunk is 8 header bytes plus 2 of content, so the RIFF size grows from 236 to 246.
    // The expected length stays 100 frames.
    std::vector<std::uint8_t> withTail = plain(1, 22050, 100);
    withTail.insert(withTail.end(), {'J', 'U', 'N', 'K', 2, 0, 0, 0, 7, 7});
    withTail[4] = static_cast<std::uint8_t>(withTail[4] + 10);
    std::vector<std::uint8_t> riffTooLong = plain(1, 22050, 100);
    riffTooLong[4] = static_cast<std::uint8_t>(riffTooLong[4] + 2);
    // The RIFF size is lowered with the file, leaving one contradiction: the data chunk claims 400
    // bytes and 396 are there.
    std::vector<std::uint8_t> dataCut = plain(2, 8000, 100);
    dataCut.resize(dataCut.size() - 4);
    dataCut[4] = static_cast<std::uint8_t>(dataCut[4] - 4);
    // Both sizes agree with the file here, but 398 bytes at 4 per stereo frame make 99.5 frames.
    std::vector<std::uint8_t> halfFrame = plain(2, 8000, 100);
    halfFrame.resize(halfFrame.size() - 2);
    halfFrame[4] = static_cast<std::uint8_t>(halfFrame[4] - 2);
    halfFrame[40] = static_cast<std::uint8_t>(halfFrame[40] - 2);
    std::vector<std::uint8_t> noData = plain(1, 8000, 10);
    noData[40] = 0;
    noData.resize(44);
    noData[4] = 36;
    // An empty but well-formed chunk at byte 36 pushes the data header from its usual place.
    std::vector<std::uint8_t> listFirst = plain(1, 8000, 10);
    listFirst.insert(listFirst.begin() + 36, {'L', 'I', 'S', 'T', 0, 0, 0, 0});
    listFirst[4] = static_cast<std::uint8_t>(listFirst[4] + 8);
    // 8000 frames of 2 bytes are 16000 bytes per second; the header now says 16001.
    std::vector<std::uint8_t> badByteRate = plain(1, 8000, 10);
    badByteRate[28] = static_cast<std::uint8_t>(badByteRate[28] + 1);

    const auto other = [this](std::uint16_t tag, std::uint16_t channels, std::uint16_t bits) {
        const std::filesystem::path path = dir.path() / "other.wav";
        writeWav(path, tag, channels, 8000, bits, silence(std::size_t(channels) * bits / 8 * 10));
        return bytesOf(path);
    };
    const Case cases[] = {
        {"mono", plain(1, 22050, 2205), WavOutline{1, 22050, 2205}},
        {"stereo", plain(2, 44100, 441), WavOutline{2, 44100, 441}},
        {"bytes after the data", withTail, WavOutline{1, 22050, 100}},
        {"8-bit", other(1, 1, 8), std::nullopt},
        {"float", other(3, 1, 32), std::nullopt},
        {"four channels", other(1, 4, 16), std::nullopt},
        {"RIFF size beyond the file", riffTooLong, std::nullopt},
        {"data chunk cut short", dataCut, std::nullopt},
        {"half a frame of data", halfFrame, std::nullopt},
        {"no sample data", noData, std::nullopt},
        {"a chunk between fmt and data", listFirst, std::nullopt},
        {"byte rate that disagrees", badByteRate, std::nullopt},
        {"not a WAV file", std::vector<std::uint8_t>(64, 0x5a), std::nullopt},
    };
    const std::filesystem::path path = dir.path() / "case.wav";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        const std::optional<WavOutline> got = readPlainWavOutline(path, kMaxRate);
        // ASSERT leaves the test on a mismatch, so the dereferences below see two filled
        // optionals.
        ASSERT_EQ(got.has_value(), c.expect.has_value());
        if (!got) continue;
        EXPECT_EQ(got->channels, c.expect->channels);
        EXPECT_EQ(got->rate, c.expect->rate);
        EXPECT_EQ(got->frames, c.expect->frames);
    }
    // A missing file gives an empty result, not an exception.
    EXPECT_FALSE(readPlainWavOutline(dir.path() / "absent.wav", kMaxRate));
    writeBytes(path, plain(1, 48000, 10));
    // The file is of the plain shape, so the lower limit alone makes it fail.
    EXPECT_FALSE(readPlainWavOutline(path, 44100)) << "a rate above the limit is left to the decoder";
}

} // namespace
} // namespace strike::test
