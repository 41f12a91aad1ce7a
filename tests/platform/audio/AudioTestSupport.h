#pragma once
// Shared helpers for the audio tests: clips of an exact length, WAV files written byte by byte,
// and a quiet log; engines tick with the shared fixed step.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace strike::test {

inline constexpr float kDt = kFixedStep;

// A mono clip of exactly `seconds` at `rate` (a quiet ramp, so the samples are not all zero).
inline std::shared_ptr<AudioClip> clipOf(double seconds, int rate = 8000, const char* name = "clip") {
    auto frames = static_cast<std::size_t>(seconds * rate + 0.5);
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>((i % 200) * 10);
    return AudioClip::fromSamples(name, std::move(samples), 1, rate);
}

// Writes a RIFF/WAVE file: `formatTag` 1 = integer PCM, 3 = IEEE float; `data` is the raw
// sample bytes as they go in the "data" chunk.
inline void writeWav(const std::filesystem::path& path, std::uint16_t formatTag, std::uint16_t channels,
                     std::uint32_t rate, std::uint16_t bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xff));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    tag("RIFF");
    u32(static_cast<std::uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(formatTag);
    u16(channels);
    u32(rate);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(bits);
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Raw bytes of a file, to build the shapes writeWav does not make.
inline std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own under the system temp dir, removed with the fixture.
class TempDir {
public:
    TempDir() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("strike_audio_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A test whose log starts empty and stays off stderr.
class QuietAudioTest : public ::testing::Test {
protected:
    QuietLog quiet;
};

} // namespace strike::test
