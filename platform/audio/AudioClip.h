#pragma once
// AudioClip: a sound held in memory as 16-bit signed samples, mono or stereo, interleaved.
// Clips are shared (std::shared_ptr) between every source that plays them; a clip loaded from a
// file is cached by its path for the whole run, so loading the same path twice costs nothing.
// The OpenAL buffer of a clip belongs to the AudioDevice and is made the first time it plays.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace strike {

class AudioClip {
public:
    // What a clip loaded from a file holds.
    enum class Keep {
        Samples,    // its samples, to be played
        LengthOnly, // only their count, for a run that never plays a sound (headless): name,
                    // channels, rate and length are those of the samples; samples() is empty
    };

    // Loads a WAV file (any PCM/float layout SDL reads) and converts it to 16-bit samples,
    // keeping mono as mono and mixing anything wider than stereo down to stereo. The clip's name
    // is the file name without its extension. A missing or broken file logs one line naming the
    // file and what failed and returns nullptr. With Keep::LengthOnly a plain 16-bit PCM file
    // (WavOutline) is read only as far as its headers; any other file is decoded as above.
    static std::shared_ptr<AudioClip> load(const std::string& path, Keep keep = Keep::Samples);

    // A clip from samples made in code (tools, tests). `samples` are interleaved frames.
    // Limits: channels 1 or 2, 1 <= rate <= 384000, at least one frame, a whole number of frames.
    // Anything else logs and returns nullptr.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int rate);

    // Forgets every cached file clip (clips still held elsewhere stay alive).
    static void clearCache();

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }
    // Seconds of sound at pitch 1.
    float length() const { return static_cast<float>(preciseLength()); }
    double preciseLength() const { return static_cast<double>(frames()) / rate_; }
    int channels() const { return channels_; }
    int frequency() const { return rate_; }
    std::size_t frames() const { return frames_; }
    // Interleaved frames; empty for a clip loaded with Keep::LengthOnly, which no device can play.
    std::span<const std::int16_t> samples() const { return samples_; }
    // Unique for the run; the device keys its buffers by it.
    std::uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int rate);
    // A clip of `frames` frames without their samples.
    AudioClip(std::string name, std::size_t frames, int channels, int rate);
    // The file decoded as load() with Keep::Samples does it, or nullptr after the log line.
    static std::shared_ptr<AudioClip> decode(const std::string& path);

    std::string name_;
    std::vector<std::int16_t> samples_;
    std::size_t frames_;
    int channels_;
    int rate_;
    std::uint64_t id_;
};

} // namespace strike
