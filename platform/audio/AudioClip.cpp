/*
 * Builds sound clips from WAV files or from samples made in code, and shares file clips through
 * caches keyed by path. load() looks in the cache for the wanted kind, then either reads just the
 * outline or goes through decode() and convertTo16(), and caches only a success. Each clip gets
 * its own id, which its destructor uses to have its OpenAL buffers deleted.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavOutline.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

namespace strike {

namespace {

constexpr int kMaxRate = 384000;

using ClipCache = std::unordered_map<std::string, std::shared_ptr<AudioClip>>;

// File clips by path, one cache for each kind of clip.
ClipCache& cache(AudioClip::Keep keep) {
    // Kept apart so that a length-only clip is not handed to a caller that needs samples for the
    // same path.
    static ClipCache withSamples;
    static ClipCache lengthOnly;
    return keep == AudioClip::Keep::Samples ? withSamples : lengthOnly;
}

std::uint64_t nextClipId() {
    static std::uint64_t next = 1;
    return next++;
}

// Frees SDL's WAV buffer however decoding ends.
struct WavBuffer {
    // Stays null when loading fails, which SDL_FreeWAV accepts.
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// Converts `wav` (in `layout`) to signed 16-bit, mono or stereo, same rate. Samples already in that
// form are copied once; others go through SDL's converter in a work buffer of its asking.
bool convertTo16(const SDL_AudioSpec& layout, const WavBuffer& wav, int channels,
                 std::vector<std::int16_t>& out, std::string& error) {
    SDL_AudioCVT cvt;
    // Source and target rate are the same, so nothing is resampled. The result is negative on
    // failure, 0 when the data already fits and 1 when a conversion is needed.
    int built = SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_S16SYS,
                                  static_cast<Uint8>(channels), layout.freq);
    if (built < 0) {
        error = std::string("unsupported sample layout (") + SDL_GetError() + ")";
        return false;
    }
    const Uint8* samples = wav.data;
    std::size_t bytes = wav.length;
    std::unique_ptr<Uint8[]> work;
    if (built == 1) {
        // SDL converts in place, so the buffer must hold the data at its largest. With a len_mult
        // of 2, 1000 bytes get 2016. The factors are widened first so that a large file does not
        // overflow 32 bits.
        work.reset(
            new Uint8[static_cast<std::size_t>(wav.length) * static_cast<std::size_t>(cvt.len_mult) + 16]);
        std::memcpy(work.get(), wav.data, wav.length);
        cvt.buf = work.get();
        cvt.len = static_cast<int>(wav.length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = std::string("sample conversion failed (") + SDL_GetError() + ")";
            return false;
        }
        samples = work.get();
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    // A stereo frame is 4 bytes: of 1003 bytes 1000 are kept, which makes 500 samples or 250
    // frames.
    std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    bytes -= bytes % frameBytes; // a torn last frame is dropped
    out.resize(bytes / sizeof(std::int16_t));
    std::memcpy(out.data(), samples, bytes);
    return true;
}

} // namespace

// samples_ is declared before frames_ and so is filled first; the count relies on that order,
// since the parameter has been moved from by then. channels must not be 0.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int rate)
    : name_(std::move(name)), samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<std::size_t>(channels)), channels_(channels), rate_(rate),
      id_(nextClipId()) {}

// samples_ stays empty while frames_ is set; AudioDevice::bufferFor refuses such a clip by its
// empty samples.
AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int rate)
    : name_(std::move(name)), frames_(frames), channels_(channels), rate_(rate), id_(nextClipId()) {}

AudioClip::~AudioClip() { AudioDevice::forgetClip(id_); }

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int rate) {
    // The first rule broken is the one logged. Channels are checked before the remainder is taken,
    // so 0 channels never reaches the division.
    const char* problem = nullptr;
    if (channels != 1 && channels != 2)
        problem = "channels must be 1 or 2";
    else if (rate < 1 || rate > kMaxRate)
        problem = "rate must be within 1..384000";
    else if (samples.empty())
        problem = "no samples";
    else if (samples.size() % static_cast<std::size_t>(channels) != 0)
        problem = "samples are not whole frames";
    if (problem) {
        Log::error("AudioClip::fromSamples: clip '", name, "': ", problem, " (channels ", channels, ", rate ",
                   rate, ", samples ", samples.size(), ")");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, rate));
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, Keep keep) {
    auto& clips = cache(keep);
    // A hit does not touch the disk, so a file changed during the run is not read again until
    // clearCache().
    if (auto it = clips.find(path); it != clips.end()) return it->second;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::error("AudioClip::load: '", path, "': file not found");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    if (keep == Keep::LengthOnly) {
        if (const std::optional<WavOutline> outline = readPlainWavOutline(path, kMaxRate)) {
            clip =
                std::shared_ptr<AudioClip>(new AudioClip(std::filesystem::path(path).stem().string(),
                                                         outline->frames, outline->channels, outline->rate));
        } else if (const std::shared_ptr<AudioClip> decoded = decode(path)) {
            // Only the counts are carried over; the decoded clip and its samples are freed when
            // this branch ends.
            clip = std::shared_ptr<AudioClip>(
                new AudioClip(decoded->name_, decoded->frames_, decoded->channels_, decoded->rate_));
        }
    } else {
        clip = decode(path);
    }
    // Failures are not cached, so a later call tries the file again. The key is the path as
    // written: two spellings of one file make two clips.
    if (clip) clips.emplace(path, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::decode(const std::string& path) {
    SDL_AudioSpec layout;
    WavBuffer wav;
    // The 1 makes SDL close the file itself, whether or not the load succeeds.
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, &layout, &wav.data, &wav.length)) {
        Log::error("AudioClip::load: '", path, "': not a readable WAV file (", SDL_GetError(), ")");
        return nullptr;
    }
    if (layout.channels < 1 || layout.freq < 1 || layout.freq > kMaxRate) {
        Log::error("AudioClip::load: '", path, "': bad format (channels ", int(layout.channels), ", rate ",
                   layout.freq, ")");
        return nullptr;
    }
    // Mono stays mono; a file with six channels, for example, becomes stereo.
    int channels = layout.channels == 1 ? 1 : 2;
    std::vector<std::int16_t> samples;
    std::string error;
    if (!convertTo16(layout, wav, channels, samples, error)) {
        Log::error("AudioClip::load: '", path, "': ", error);
        return nullptr;
    }
    if (samples.empty()) {
        Log::error("AudioClip::load: '", path, "': the file holds no sound data");
        return nullptr;
    }
    std::string name = std::filesystem::path(path).stem().string();
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, layout.freq));
}

// A clip held only by a cache dies here, and its destructor then deletes its buffers on the open
// devices.
void AudioClip::clearCache() {
    cache(Keep::Samples).clear();
    cache(Keep::LengthOnly).clear();
}

} // namespace strike
