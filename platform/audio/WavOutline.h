#pragma once
// WavOutline: the layout and length of a plain WAV file read from its headers alone, for runs that
// never play a sound. Only the simplest shape is recognised: a RIFF/WAVE file whose size field
// matches the file, a 16-byte "fmt " chunk of integer PCM with 16-bit samples in one or two
// channels, straight after it a "data" chunk holding whole frames and lying whole inside the file.
// Such a file decodes to exactly these frames; anything else is not recognised and is left to the
// decoder, which knows every other layout and names what is wrong with a broken file.

#include <cstddef>
#include <filesystem>
#include <optional>

namespace strike {

struct WavOutline {
    int channels = 0; // 1 or 2
    int rate = 0;     // frames per second
    std::size_t frames = 0;
};

// The outline of `file`, or nothing when it is not of that shape (or cannot be read).
std::optional<WavOutline> readPlainWavOutline(const std::filesystem::path& file, int maxRate);

} // namespace strike
