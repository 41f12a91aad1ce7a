#pragma once
// WAV files: the generator writes 16-bit PCM mono at the game's rate and reads back any common PCM
// or float WAV (speech synthesizer output, the check pass), mixed down to mono floats in [-1, 1].

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct WavData {
    int rate = 0;
    int channels = 0; // channels in the file (samples below are already mono)
    int bitsPerSample = 0;
    std::vector<float> mono; // one value per frame, [-1, 1]
};

// 16-bit PCM mono WAV bytes for `samples` (clamped to [-1, 1], rounded to the nearest step).
std::vector<std::uint8_t> encodeWav16(const std::vector<float>& samples, int rate);
// Parses WAV bytes: PCM 8/16/24/32-bit or 32-bit float, any channel count. Throws
// std::runtime_error naming what is wrong.
WavData decodeWav(const std::vector<std::uint8_t>& bytes);

void writeWavFile(const std::string& path, const std::vector<float>& samples, int rate);
WavData readWavFile(const std::string& path);

std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace assetgen
