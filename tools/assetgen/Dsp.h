#pragma once
// Signal-processing building blocks for the sound recipes: a seeded random source, filters,
// envelopes, mixing, level control, resampling and a small room reverb. Everything is
// deterministic: the same seed and parameters give the same samples on every run.

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kRate = 22050; // the game's sample rate
inline constexpr float kPi = 3.14159265358979f;
using Buffer = std::vector<float>;

// Seeded pseudo-random numbers (splitmix64), the same sequence on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next();
    float uniform();                 // [0, 1)
    float bipolar();                 // [-1, 1)
    float range(float lo, float hi); // [lo, hi)
    int below(int n);                // [0, n)

private:
    std::uint64_t state_;
};

// Second-order filter (RBJ cookbook forms), processed one sample at a time.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad lowpass(float hz, float q = 0.7071f);
    static Biquad highpass(float hz, float q = 0.7071f);
    static Biquad bandpass(float hz, float q); // 0 dB at the centre
    static Biquad peak(float hz, float q, float gainDb);
    float process(float x);
};

// State-variable filter whose cutoff may change every sample (sweeps, formant glides).
class Svf {
public:
    void set(float hz, float q);
    // Feeds one sample; read the outputs afterwards.
    void process(float x);
    float low = 0, band = 0, high = 0;

private:
    float g_ = 0.1f, k_ = 1.4f, s1_ = 0, s2_ = 0;
};

void apply(Buffer& buffer, Biquad filter);
Buffer silence(double seconds);
std::size_t samplesFor(double seconds);
float midiHz(float note);

// Envelopes; t in seconds.
float expDecay(float t, float tau);
float attackDecay(float t, float attack, float tau);

// Adds `src` times `gain` into `dst` starting at `atSeconds`, growing `dst` when needed.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain);
float peakOf(const Buffer& buffer);
float rmsOf(const Buffer& buffer);
void scale(Buffer& buffer, float gain);
void normalize(Buffer& buffer, float targetPeak);
void softClip(Buffer& buffer, float drive);
void removeDc(Buffer& buffer);
void fadeEdges(Buffer& buffer, float inSeconds, float outSeconds);
// Drops the quiet end (below `threshold` of the peak), keeping `keepSeconds` of fade after it.
void trimTail(Buffer& buffer, float threshold, float keepSeconds);
// Windowed-sinc rate conversion.
Buffer resample(const Buffer& in, int fromRate, int toRate);
// Room reverb (parallel combs into allpasses); `size` scales the delays, `decay` in (0, 1).
// The result is longer than the input by `tailSeconds`.
Buffer reverb(const Buffer& dry, float wet, float size, float decay, float tailSeconds);

} // namespace assetgen
