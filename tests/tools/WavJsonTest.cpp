// The generator's file formats: WAV headers and samples round-trip, the JSON reader parses and
// reports errors by line and column.
#include "Json.h"
#include "Wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(Wav, HeaderDescribesSixteenBitMonoAtTheGivenRate) {
    std::vector<std::uint8_t> bytes = encodeWav16(std::vector<float>(1000, 0.25f), 22050);
    ASSERT_EQ(bytes.size(), 44u + 2000u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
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
    put(5, 4);
    b.insert(b.end(), {'a', 'b', 'c', 'd', 'e', 0}); // odd size, one pad byte
    tag("data");
    put(8, 4);
    put(16384, 2);
    put(0, 2);
    put(static_cast<std::uint16_t>(-16384), 2);
    put(static_cast<std::uint16_t>(-16384), 2);
    WavData w = decodeWav(b);
    EXPECT_EQ(w.rate, 11025);
    EXPECT_EQ(w.channels, 2);
    ASSERT_EQ(w.mono.size(), 2u);
    EXPECT_FLOAT_EQ(w.mono[0], 0.25f);
    EXPECT_FLOAT_EQ(w.mono[1], -0.5f);
}

TEST(Wav, BrokenFilesThrow) {
    std::vector<std::uint8_t> good = encodeWav16({0.1f, 0.2f}, 22050);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<std::uint8_t> badFormat = good;
    badFormat[34] = 12; // 12-bit samples
    for (const auto& bytes : {notRiff, noData, badFormat})
        EXPECT_THROW(decodeWav(bytes), std::runtime_error);
}

TEST(Json, ParsesNestedValuesAndKeepsKeyOrder) {
    Json j = Json::parse(R"({"b": [1, 2.5, -3e2], "a": {"t": true, "n": null, "s": "x\"y\u00e9\n"}})");
    ASSERT_TRUE(j.isObject());
    ASSERT_EQ(j.members().size(), 2u);
    EXPECT_EQ(j.members()[0].first, "b");
    EXPECT_EQ(j.nums("b", {}), (std::vector<double>{1, 2.5, -300}));
    const Json* a = j.find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->flag("t", false));
    EXPECT_TRUE(a->find("n")->isNull());
    EXPECT_EQ(a->str("s", ""), "x\"y\xc3\xa9\n");
    EXPECT_EQ(a->num("missing", 7.0), 7.0);
    EXPECT_THROW(a->num("s", 0.0), std::runtime_error);
}

TEST(Json, ErrorsNameTheLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    for (const Case& c :
         {Case{"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3 column 7"}, Case{"[1, 2", "line 1 column 6"},
          Case{"{\"a\": tru}", "line 1 column 7"}, Case{"[1] x", "line 1 column 5"}}) {
        try {
            Json::parse(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace assetgen
