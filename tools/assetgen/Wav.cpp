/*
 * Turns mono float samples into 16-bit PCM WAV bytes and parses WAV bytes back into mono floats,
 * with small helpers that move whole files between disk and memory. Encoding appends a fixed
 * 44-byte header and then the samples. Decoding walks the chunks in file order, remembers the
 * format when it meets it and returns at the first data chunk, so the format has to come before
 * the data. Malformed input ends in a std::runtime_error, to which readWavFile adds the path.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {
namespace {

// RIFF numbers are little-endian, so the low byte goes first: 0x1234 is pushed as 0x34, 0x12. Bits
// above the low 16 are dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no bounds check: the caller must know that `at + 1` lies inside the buffer.
std::uint32_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return get16(b, at) | (get16(b, at + 2) << 16);
}

// The length test comes first, so a buffer that is too short gives false instead of a read past
// its end.
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
    std::uint32_t code = 0, channels = 0, rate = 0, bits = 0;
};

// One sample of the data chunk as a float in [-1, 1].
float sampleAt(const std::vector<std::uint8_t>& b, std::size_t at, const Format& f) {
    switch (f.bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: byte 0 gives -1 and byte 255 gives
        // about 0.992.
        return (static_cast<float>(b[at]) - 128.f) / 128.f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(get16(b, at))) / 32768.f;
    case 24: {
        // The three bytes go into the top of the word so that the shift right by 8 below carries
        // the sign down: FF FF FF becomes 0xFFFFFF00, then -1.
        std::int32_t v =
            static_cast<std::int32_t>((get16(b, at) << 8) | (static_cast<std::uint32_t>(b[at + 2]) << 24));
        return static_cast<float>(v >> 8) / 8388608.f;
    }
    default: {
        std::uint32_t raw = get32(b, at);
        if (f.code == 3) {
            float v;
            // Copying the bytes reads the bit pattern as a float without breaking the aliasing
            // rules.
            std::memcpy(&v, &raw, sizeof v);
            return std::clamp(v, -1.f, 1.f);
        }
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
    }
    }
}

Format readFormat(const std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t size) {
    // The fields read next end at byte 15. That the chunk itself lies inside the buffer is checked
    // by decodeWav before the call.
    if (size < 16) throw std::runtime_error("WAV fmt chunk too short");
    Format f{get16(b, at), get16(b, at + 2), get32(b, at + 4), get16(b, at + 14)};
    if (f.code == 0xFFFE && size >= 26) f.code = get16(b, at + 24); // extensible: the sub-format's code
    bool pcm = f.code == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool flt = f.code == 3 && f.bits == 32;
    if (!pcm && !flt) throw std::runtime_error("WAV sample format not supported");
    // Zero channels would make the frame size 0, by which decodeWav divides.
    if (f.channels == 0 || f.rate == 0) throw std::runtime_error("WAV has no channels or no rate");
    return f;
}

} // namespace

std::vector<std::uint8_t> encodeWav16(const std::vector<float>& samples, int rate) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 100
    // samples dataBytes is 200, this field 236 and the whole file 244 bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, followed by bytes per frame and bits per sample; all three follow from
    // mono 16-bit and must change together.
    put32(out, static_cast<std::uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // NaN and infinities become silence; std::clamp would let NaN through to lround, which has
        // no defined result for it.
        float clamped = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        // Scaling by 32767 keeps +1 within int16, where 32768 would overflow; -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

WavData decodeWav(const std::vector<std::uint8_t>& b) {
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) throw std::runtime_error("not a RIFF WAVE file");
    Format f;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = get32(b, at + 4);
        std::size_t body = at + 8;
        // Streamed writers leave the data size as 0 or 0xFFFFFFFF: the data then runs to the end.
        std::size_t avail = b.size() - body;
        // Only a data chunk may be cut down to what is left of the file; another chunk with too
        // large a size fails the next check.
        std::size_t len = (size == 0 || size > avail) && tagAt(b, at, "data") ? avail : size;
        if (len > avail) throw std::runtime_error("WAV chunk runs past the end of the file");
        if (tagAt(b, at, "fmt ")) {
            f = readFormat(b, body, size);
            haveFormat = true;
        }
        if (tagAt(b, at, "data")) {
            if (!haveFormat) throw std::runtime_error("WAV data before its fmt chunk");
            WavData out{static_cast<int>(f.rate), static_cast<int>(f.channels), static_cast<int>(f.bits), {}};
            std::size_t step = f.bits / 8, frame = step * f.channels;
            out.mono.reserve(len / frame);
            // A partial frame at the end is dropped: with 16-bit stereo a frame is 4 bytes, so 10
            // bytes give 2 frames.
            for (std::size_t p = body; p + frame <= body + len; p += frame) {
                float sum = 0.f;
                for (std::size_t c = 0; c < f.channels; ++c)
                    sum += sampleAt(b, p + c * step, f);
                // Averaging instead of adding keeps the mix within [-1, 1].
                out.mono.push_back(sum / static_cast<float>(f.channels));
            }
            return out;
        }
        // Chunks start at even offsets and the pad byte is not counted in the size, so a 5-byte
        // chunk advances by 6.
        at = body + len + (len & 1);
    }
    throw std::runtime_error("WAV has no data chunk");
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    // Stream buffer iterators copy raw bytes, whereas formatted reading would skip whitespace
    // values.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("failed writing " + path);
}

void writeWavFile(const std::string& path, const std::vector<float>& samples, int rate) {
    writeBytes(path, encodeWav16(samples, rate));
}

WavData readWavFile(const std::string& path) {
    try {
        return decodeWav(readBytes(path));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

} // namespace assetgen
