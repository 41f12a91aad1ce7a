/*
 * Makes, filters, shapes and mixes mono float buffers at kRate. Recipes typically fill a buffer
 * sample by sample from Rng, the filters and the envelope functions, layer further buffers with
 * mixInto, then finish with whole-buffer steps such as softClip, fadeEdges or reverb. Times are
 * given in seconds and become sample counts through samplesFor, so its rounding applies
 * throughout. Filters and Rng carry state from call to call, so the order of calls is part of the
 * result; the buffer functions keep nothing between calls.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

std::uint64_t Rng::next() {
    // The state advances by an odd constant and wraps modulo 2^64, so it visits every value before
    // repeating; the lines below only scramble a copy of it.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and never
// rounds up to 1.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
float Rng::bipolar() { return uniform() * 2.f - 1.f; }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
// A count of zero or less returns 0 without a draw, leaving the sequence where it was.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

namespace {

struct Coefficients {
    float w, cw, alpha;
};

Coefficients coefficients(float hz, float q) {
    // The clamp keeps the frequency between 10 and 9922.5 Hz, below half the sample rate, where
    // these formulas stop working.
    float w = 2.f * kPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate;
    return {w, std::cos(w), std::sin(w) / (2.f * q)};
}

// Divides by a0 once here so that process needs no division. The delay state keeps its zero
// defaults, so each new filter starts at rest.
Biquad normalized(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

} // namespace

Biquad Biquad::lowpass(float hz, float q) {
    auto c = coefficients(hz, q);
    return normalized((1 - c.cw) / 2, 1 - c.cw, (1 - c.cw) / 2, 1 + c.alpha, -2 * c.cw, 1 - c.alpha);
}

Biquad Biquad::highpass(float hz, float q) {
    auto c = coefficients(hz, q);
    return normalized((1 + c.cw) / 2, -(1 + c.cw), (1 + c.cw) / 2, 1 + c.alpha, -2 * c.cw, 1 - c.alpha);
}

Biquad Biquad::bandpass(float hz, float q) {
    auto c = coefficients(hz, q);
    return normalized(c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cw, 1 - c.alpha);
}

Biquad Biquad::peak(float hz, float q, float gainDb) {
    auto c = coefficients(hz, q);
    // The divisor is 40, not 20, because `a` enters both numerator and denominator and the gain at
    // the centre is its square: 12 dB gives an `a` of about 2 and a gain of about 4.
    float a = std::pow(10.f, gainDb / 40.f);
    return normalized(1 + c.alpha * a, -2 * c.cw, 1 - c.alpha * a, 1 + c.alpha / a, -2 * c.cw,
                      1 - c.alpha / a);
}

float Biquad::process(float x) {
    float y = b0 * x + z1;
    // Uses z2 from the previous sample, so it must run before z2 is overwritten.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

// Changes only the coefficients and leaves the integrator state alone, so it can be called for
// every sample without restarting the filter. The floor on q limits the damping to 20.
void Svf::set(float hz, float q) {
    g_ = std::tan(kPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate);
    k_ = 1.f / std::max(q, 0.05f);
}

void Svf::process(float x) {
    // Solves the feedback loop for the current sample directly instead of using the last output,
    // which keeps the filter stable while its cutoff moves.
    float a1 = 1.f / (1.f + g_ * (g_ + k_));
    float v3 = x - s2_;
    float v1 = a1 * s1_ + g_ * a1 * v3;
    float v2 = s2_ + g_ * v1;
    s1_ = 2.f * v1 - s1_;
    s2_ = 2.f * v2 - s2_;
    low = v2;
    band = v1;
    high = x - k_ * v1 - v2;
}

// The filter is taken by value, so the caller's copy keeps its state and can be applied to another
// buffer from the same start.
void apply(Buffer& buffer, Biquad filter) {
    for (float& s : buffer)
        s = filter.process(s);
}

std::size_t samplesFor(double seconds) {
    // Rounds to the nearest sample and treats negative times as zero: 0.001 s is 22.05, which
    // gives 22.
    return static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5);
}
Buffer silence(double seconds) { return Buffer(samplesFor(seconds), 0.f); }
float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Falls to about 0.37 after `tau` seconds. The floor on `tau` avoids a division by zero.
float expDecay(float t, float tau) { return t < 0 ? 0.f : std::exp(-t / std::max(tau, 1e-5f)); }

float attackDecay(float t, float attack, float tau) {
    if (t < 0) return 0.f;
    // An attack of zero never reaches this division, since t is not negative here.
    if (t < attack) return t / attack;
    return expDecay(t - attack, tau);
}

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    std::size_t start = samplesFor(atSeconds);
    // Only ever grows the buffer; a start beyond its end leaves silence in the gap.
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[start + i] += src[i] * gain;
}

float peakOf(const Buffer& buffer) {
    float peak = 0.f;
    for (float s : buffer)
        peak = std::max(peak, std::abs(s));
    return peak;
}

float rmsOf(const Buffer& buffer) {
    if (buffer.empty()) return 0.f;
    double sum = 0.0;
    for (float s : buffer)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

void scale(Buffer& buffer, float gain) {
    for (float& s : buffer)
        s *= gain;
}

void normalize(Buffer& buffer, float targetPeak) {
    float peak = peakOf(buffer);
    // A silent buffer stays as it is rather than being divided by zero.
    if (peak > 1e-9f) scale(buffer, targetPeak / peak);
}

void softClip(Buffer& buffer, float drive) {
    if (drive <= 0.f) return;
    // Scales the curve so that an input of 1 still gives 1. Louder input levels off at 1 /
    // tanh(drive), about 1.014 for a drive of 2.5.
    float norm = 1.f / std::tanh(drive);
    for (float& s : buffer)
        s = std::tanh(s * drive) * norm;
}

void removeDc(Buffer& buffer) {
    float prevIn = 0.f, prevOut = 0.f;
    // Puts the corner near 20 Hz: r is about 0.9943, so a constant offset dies away while audible
    // content passes.
    const float r = 1.f - 2.f * kPi * 20.f / kRate;
    for (float& s : buffer) {
        float out = s - prevIn + r * prevOut;
        prevIn = s;
        prevOut = out;
        s = out;
    }
}

void fadeEdges(Buffer& buffer, float inSeconds, float outSeconds) {
    std::size_t in = std::min(samplesFor(inSeconds), buffer.size());
    std::size_t out = std::min(samplesFor(outSeconds), buffer.size());
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(out);
        // Counts back from the end, so the last sample becomes exactly zero; squaring makes the
        // fade settle gently.
        buffer[buffer.size() - 1 - i] *= g * g;
    }
}

void trimTail(Buffer& buffer, float threshold, float keepSeconds) {
    float limit = peakOf(buffer) * threshold;
    std::size_t last = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The limit is relative to the peak: 0.01 of a peak of 0.5 is 0.005. In an all-zero buffer
        // nothing exceeds it and `last` stays 0.
        if (std::abs(buffer[i]) > limit) last = i;
    }
    std::size_t end = std::min(buffer.size(), last + samplesFor(keepSeconds));
    buffer.resize(end);
    fadeEdges(buffer, 0.f, std::min(keepSeconds, static_cast<float>(end) / kRate));
}

Buffer resample(const Buffer& in, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty()) return in;
    const double ratio = static_cast<double>(toRate) / fromRate;
    // When the rate goes down, the cutoff drops with it so that content above the new half rate
    // does not alias: 44100 to 22050 gives 0.475.
    const double cutoff = std::min(1.0, ratio) * 0.95;
    const int taps = 16;
    Buffer out(static_cast<std::size_t>(static_cast<double>(in.size()) * ratio));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double centre = static_cast<double>(i) / ratio;
        auto first = static_cast<long>(std::floor(centre)) - taps + 1;
        double sum = 0.0, weights = 0.0;
        for (long j = first; j < first + 2 * taps; ++j) {
            double x = (static_cast<double>(j) - centre) * cutoff;
            double sinc = std::abs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            double window = 0.5 + 0.5 * std::cos(kPi * (static_cast<double>(j) - centre) / taps);
            double w = sinc * std::max(0.0, window);
            // Counts weights outside the input as well, so the input is treated as surrounded by
            // silence and the edges are not boosted.
            weights += w;
            if (j >= 0 && j < static_cast<long>(in.size())) sum += w * in[static_cast<std::size_t>(j)];
        }
        out[i] = static_cast<float>(weights > 0 ? sum / weights : 0.0);
    }
    return out;
}

namespace {

// Feedback comb with a low-pass in its loop (darker repeats, like a real room).
struct Comb {
    // Must not be empty, because process indexes it and takes a remainder by its size.
    Buffer line;
    std::size_t at = 0;
    float store = 0;
    float process(float x, float feedback, float damp) {
        // Reads the old sample before overwriting it, so an input comes back out line.size() calls
        // later.
        float y = line[at];
        store = y * (1 - damp) + store * damp;
        line[at] = x + store * feedback;
        at = (at + 1) % line.size();
        return y;
    }
};

// Spreads one impulse into a series: -0.5 at once, 1 after one line length, then 0.5, 0.25 and so
// on.
struct Allpass {
    Buffer line;
    std::size_t at = 0;
    float process(float x) {
        float delayed = line[at];
        float y = delayed - 0.5f * x;
        line[at] = x + 0.5f * delayed;
        at = (at + 1) % line.size();
        return y;
    }
};

} // namespace

Buffer reverb(const Buffer& dry, float wet, float size, float decay, float tailSeconds) {
    // The lengths differ so that the echoes of the combs do not fall together. With a size of 1.2
    // the first becomes 669 samples; the minimum of 8 keeps the lines usable for tiny sizes.
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr int kAllpasses[] = {556, 441, 341};
    std::vector<Comb> combs;
    for (int d : kCombs)
        combs.push_back({Buffer(static_cast<std::size_t>(std::max(8.f, d * size * 0.5f)), 0.f)});
    std::vector<Allpass> allpasses;
    for (int d : kAllpasses)
        allpasses.push_back({Buffer(static_cast<std::size_t>(std::max(8.f, d * size * 0.5f)), 0.f)});
    Buffer out(dry.size() + samplesFor(tailSeconds), 0.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Past the end of the input the combs are fed zeros and ring out into the tail.
        float x = i < dry.size() ? dry[i] : 0.f;
        float acc = 0.f;
        for (Comb& c : combs)
            acc += c.process(x * 0.15f, decay, 0.35f);
        for (Allpass& a : allpasses)
            acc = a.process(acc);
        out[i] = x + acc * wet;
    }
    return out;
}

} // namespace assetgen
