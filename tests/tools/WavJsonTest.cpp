// The generator's file formats: WAV headers and samples round-trip; JSON member reads fall back for
// missing keys, and name the key of a wrong type and the file and line of a syntax error.
#include "JsonFields.h"
#include "Wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// Checks WAV files byte by byte and JSON reads by value and by error message. Sounds go out
// through encodeWav16() and back through decodeWav(), but one file is put together by hand so that
// the reader is also tested on input the writer didn't make. Header numbers are stored low byte
// first and read here at fixed offsets: 22050 is 0x5622, stored as 22 56 00 00. The JSON tests
// compare error texts, so rewording a message means changing them too.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // A byte promotes to int before a shift, so the top one is made unsigned first: 0x80 << 24
    // doesn't fit in a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(Wav, HeaderDescribesSixteenBitMonoAtTheGivenRate) {
    std::vector<std::uint8_t> bytes = encodeWav16(std::vector<float>(1000, 0.25f), 22050);
    ASSERT_EQ(bytes.size(), 44u + 2000u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field: 2044 - 8 = 2036.
    EXPECT_EQ(le32(bytes, 4), 36u + 2000u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1); // PCM
    EXPECT_EQ(bytes[22] | (bytes[23] << 8), 1); // mono
    EXPECT_EQ(le32(bytes, 24), 22050u);
    EXPECT_EQ(le32(bytes, 28), 44100u);          // bytes per second
    EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16); // bits per sample
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(le32(bytes, 40), 2000u);
}

TEST(Wav, SamplesRoundTripAndOutOfRangeValuesClamp) {
    std::vector<float> in = {0.f, 0.5f, -0.5f, 1.f, -1.f, 1.7f, -3.f, 0.123f};
    WavData out = decodeWav(encodeWav16(in, 8000));
    EXPECT_EQ(out.rate, 8000);
    EXPECT_EQ(out.channels, 1);
    EXPECT_EQ(out.bitsPerSample, 16);
    ASSERT_EQ(out.mono.size(), in.size());
    const std::vector<float> expected = {0.f, 0.5f, -0.5f, 1.f, -1.f, 1.f, -1.f, 0.123f};
    // The tolerance is two 16-bit steps, which leaves room for rounding and for a full scale of
    // 32767 rather than 32768.
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_NEAR(out.mono[i], expected[i], 1.f / 16384.f) << "sample " << i;
}

// A stereo 16-bit file with an extra chunk before the data: read past the chunk, mix to mono.
TEST(Wav, ReadsStereoAndSkipsUnknownChunks) {
    std::vector<std::uint8_t> b;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // "WAVE" takes 4 bytes, the format chunk 8 + 16, the LIST chunk 8 + 5 + 1 pad, and the data
    // chunk 8 + 8.
    put(4 + 24 + 14 + 16, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(11025, 4);
    put(44100, 4);
    put(4, 2);
    put(16, 2);
    tag("LIST");
    // The size says 5 although 6 bytes follow, as padding isn't counted. A reader that moved on by
    // 5 would look for the next tag one byte early.
    put(5, 4);
    b.insert(b.end(), {'a', 'b', 'c', 'd', 'e', 0}); // odd size, one pad byte
    tag("data");
    put(8, 4);
    put(16384, 2);
    put(0, 2);
    // The cast keeps the low 16 bits of the negative number, 0xC000, which put() writes as 00 C0.
    put(static_cast<std::uint16_t>(-16384), 2);
    put(static_cast<std::uint16_t>(-16384), 2);
    WavData w = decodeWav(b);
    EXPECT_EQ(w.rate, 11025);
    EXPECT_EQ(w.channels, 2);
    ASSERT_EQ(w.mono.size(), 2u);
    // The first frame is 0.5 left and 0 right, so its mean is 0.25; the second has -0.5 on both
    // sides.
    EXPECT_FLOAT_EQ(w.mono[0], 0.25f);
    EXPECT_FLOAT_EQ(w.mono[1], -0.5f);
}

TEST(Wav, BrokenFilesThrow) {
    std::vector<std::uint8_t> good = encodeWav16({0.1f, 0.2f}, 22050);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the file
    // ends just before "data".
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<std::uint8_t> badFormat = good;
    badFormat[34] = 12; // 12-bit samples
    for (const auto& bytes : {notRiff, noData, badFormat})
        EXPECT_THROW(decodeWav(bytes), std::runtime_error);
}

TEST(JsonFields, MemberReadsFallBackOnlyForAMissingKeyAndNameTheKeyOfAWrongType) {
    const Json j = Json::parse(R"({"n": 2.5, "s": "x", "t": true, "list": [1, -3e2], "mixed": [1, "a"]})");
    EXPECT_EQ(num(j, "n", 7.0), 2.5);
    EXPECT_EQ(num(j, "missing", 7.0), 7.0);
    EXPECT_EQ(str(j, "s", ""), "x");
    EXPECT_TRUE(flag(j, "t", false));
    EXPECT_EQ(nums(j, "list", {}), (std::vector<double>{1, -300}));
    EXPECT_EQ(nums(j, "missing", {4}), (std::vector<double>{4}));
    EXPECT_EQ(member(j, "missing"), nullptr);
    // Looking up a member in something that isn't an object gives null, not an error.
    EXPECT_EQ(member(Json::parse("[1]"), "n"), nullptr);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*read)(const Json&);
        const char* message;
    };
    const Case cases[] = {
        {"a string as a number", [](const Json& v) { num(v, "s", 0.0); }, "'s' is not a number"},
        {"a number as a string", [](const Json& v) { str(v, "n", ""); }, "'n' is not a string"},
        {"a string as a flag", [](const Json& v) { flag(v, "s", false); }, "'s' is not true or false"},
        {"a number as a list", [](const Json& v) { nums(v, "n", {}); }, "'n' is not an array"},
        {"a list with a string", [](const Json& v) { nums(v, "mixed", {}); },
         "'mixed' is not an array of numbers"},
        {"an object as items", [](const Json& v) { items(v); }, "JSON value is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read(j);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(JsonFields, FileErrorsNameTheFileAndTheLine) {
    const std::string path = testing::TempDir() + "assetgen_broken.json";
    // The colon after "a" is missing, so parsing fails at the 2 on the second line.
    writeBytes(path, {'{', '\n', '"', 'a', '"', ' ', '2', '\n', '}'});
    try {
        readJsonFile(path);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
        EXPECT_NE(what.find("line 2"), std::string::npos) << what;
    }
    std::remove(path.c_str());
    // With the file removed, the same path now tests that a missing file throws as well.
    EXPECT_THROW(readJsonFile(path), std::runtime_error);
}

} // namespace
} // namespace assetgen
