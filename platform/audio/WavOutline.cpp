/*
 * Reads the first 44 bytes of a WAV file and works out channels, rate and frame count from them
 * without touching the samples. Fields are checked at fixed offsets, and the first mismatch
 * returns nothing. The checks also tie the fields to each other and to the file's real size.
 */
#include "platform/audio/WavOutline.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace strike {

namespace {

// RIFF header (12 bytes), "fmt " chunk header and body (8 + 16), "data" chunk header (8).
constexpr std::size_t kHeaderBytes = 44;
constexpr std::uint16_t kIntegerPcm = 1;

std::uint16_t u16At(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t u32At(const unsigned char* p) {
    // Each byte is widened first, since a high byte of 128 or more shifted by 24 would not fit a
    // signed int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool tagAt(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

} // namespace

std::optional<WavOutline> readPlainWavOutline(const std::filesystem::path& file, int maxRate) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < kHeaderBytes) return std::nullopt;
    unsigned char h[kHeaderBytes];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    // The size field leaves out its own 8-byte chunk header.
    if (!tagAt(h, "RIFF") || u32At(h + 4) != size - 8 || !tagAt(h + 8, "WAVE")) return std::nullopt;
    if (!tagAt(h + 12, "fmt ") || u32At(h + 16) != 16) return std::nullopt;
    const int channels = u16At(h + 22);
    const std::uint32_t rate = u32At(h + 24);
    const std::uint16_t blockAlign = u16At(h + 32);
    if (u16At(h + 20) != kIntegerPcm || u16At(h + 34) != 16 || (channels != 1 && channels != 2))
        return std::nullopt;
    // Stereo at 44100 needs a block of 4 bytes and a byte rate of 176400.
    if (rate < 1 || rate > static_cast<std::uint32_t>(maxRate) || blockAlign != channels * 2 ||
        u32At(h + 28) != rate * blockAlign)
        return std::nullopt;
    if (!tagAt(h + 36, "data")) return std::nullopt;
    const std::uint32_t dataBytes = u32At(h + 40);
    // Bytes after the data chunk are allowed.
    if (dataBytes == 0 || dataBytes % blockAlign != 0 || kHeaderBytes + dataBytes > size) return std::nullopt;
    return WavOutline{channels, static_cast<int>(rate), dataBytes / blockAlign};
}

} // namespace strike
