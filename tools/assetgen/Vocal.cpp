// Voices: formant-synthesised grunts, cries, barks and growls, and spoken radio lines made with
// the espeak-ng speech synthesizer (or formant syllables when it is not installed).
#include "Programs.h"
#include "Sounds.h"
#include "Wav.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// The speech synthesizer, looked up on PATH.
constexpr const char* kSpeechSynth = "espeak-ng";

using Formants = std::array<float, 3>;

// Returns the three formant frequencies in Hz, lowest first. An unknown name throws, so a misspelt
// vowel cannot turn into a different sound.
Formants vowelFormants(const std::string& vowel) {
    if (vowel == "a") return {730, 1090, 2440};
    if (vowel == "e") return {530, 1840, 2480};
    if (vowel == "i") return {300, 2250, 3000};
    if (vowel == "o") return {570, 840, 2410};
    if (vowel == "u") return {320, 870, 2240};
    if (vowel == "ae") return {660, 1720, 2410};
    if (vowel == "er") return {490, 1350, 1690};
    if (vowel == "uh") return {640, 1190, 2390};
    throw std::runtime_error("unknown vowel '" + vowel + "'");
}

// The formants a part starts on: three explicit frequencies ("formants") or a named vowel.
Formants startFormants(const Json& part) {
    // Explicit "formants" win over "vowel", which is read only when they are absent and falls back
    // to "uh".
    if (!has(part, "formants")) return vowelFormants(str(part, "vowel", "uh"));
    auto f = nums(part, "formants", {});
    if (f.size() != 3) throw std::runtime_error("'formants' needs three values");
    return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2])};
}

// Piecewise-linear value of `points` spread evenly over [0, 1].
float contour(const std::vector<double>& points, float x) {
    if (points.empty()) return 0.f;
    if (points.size() == 1) return static_cast<float>(points[0]);
    // For {100, 200, 150} and x = 0.75, at is 1.5, so k is 1, f is 0.5 and the result is 175.
    // Capping k at size - 2 lets x = 1 land on the last point with f = 1 instead of reading past
    // the end.
    float at = std::clamp(x, 0.f, 1.f) * static_cast<float>(points.size() - 1);
    auto k = std::min(static_cast<std::size_t>(at), points.size() - 2);
    float f = at - static_cast<float>(k);
    return static_cast<float>(points[k] * (1.0 - f) + points[k + 1] * f);
}

// One glottal pulse train sample (a smooth open phase and a sharp close), phase in [0, 1).
float glottal(float phase) {
    // The pulse rises from 0 to 1 over the first 60% of the cycle, drops back to 0 over the next
    // 15% and rests for the remaining 25%.
    const float open = 0.6f;
    if (phase < open) return 0.5f * (1.f - std::cos(kPi * phase / open));
    float close = (phase - open) / 0.15f;
    return close < 1.f ? std::cos(0.5f * kPi * close) : 0.f;
}

// State carried from one sample to the next, with a new one for each part. The field last holds
// the previous glottal value for differencing, and pulse counts cycles so that odd ones can be
// weakened.
struct VoiceSource {
    float phase = 0.f, last = 0.f, wobble = 0.f, wobbleTarget = 0.f;
    int pulse = 0;
};

// The excitation for one sample: differentiated glottal pulses with jitter, roughness and breath.
float sourceSample(VoiceSource& s, Rng& rng, float hz, float jitter, float rough, float breath) {
    // A new target is picked about once in 400 samples and wobble closes 0.2% of the gap per
    // sample, so jitter is a slow pitch drift and not noise.
    if (rng.below(400) == 0) s.wobbleTarget = rng.bipolar();
    s.wobble += (s.wobbleTarget - s.wobble) * 0.002f;
    s.phase += hz * (1.f + jitter * s.wobble) / kRate;
    if (s.phase >= 1.f) {
        s.phase -= 1.f;
        ++s.pulse;
    }
    float g = glottal(s.phase);
    // Roughness: every other pulse weaker (a growl's period doubling) and a random shimmer.
    float amp = 1.f - rough * ((s.pulse & 1) ? 0.6f : 0.f) - rough * 0.3f * rng.uniform();
    // The difference between neighbouring samples is tiny, hence the gain of 8. With rough at 1,
    // odd pulses keep 0.1 to 0.4 of their strength and even ones 0.7 to 1.
    float voiced = (g - s.last) * amp * 8.f;
    s.last = g;
    // Breath noise follows the glottal opening: 30% while closed, full at the widest point.
    return voiced + breath * rng.bipolar() * (0.3f + 0.7f * g);
}

// One voice source feeds three band-pass filters in parallel, one per formant; their weighted sum
// is shaped by the envelope. Pitch comes from f0 and vowel colour from the filters, so either can
// change alone.
Buffer vocalPart(const Json& part, Rng& rng) {
    float length = static_cast<float>(num(part, "length", 0.4));
    std::vector<double> f0 = nums(part, "f0", {140, 100});
    Formants from = startFormants(part);
    // Without "to_vowel" both ends are the same and the glide leaves the vowel unchanged.
    Formants to = has(part, "to_vowel") ? vowelFormants(str(part, "to_vowel", "uh")) : from;
    float shift = static_cast<float>(num(part, "formant_shift", 1.0));
    float jitter = static_cast<float>(num(part, "jitter", 0.03)),
          rough = static_cast<float>(num(part, "rough", 0.1));
    float breath = static_cast<float>(num(part, "breath", 0.15));
    float attack = static_cast<float>(num(part, "attack", 0.02)),
          release = static_cast<float>(num(part, "release", 0.12));
    Buffer out = silence(length);
    std::array<Svf, 3> formant;
    const float gains[] = {1.f, 0.55f, 0.3f};
    VoiceSource source;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate, x = t / length;
        float excite = sourceSample(source, rng, contour(f0, x), jitter, rough, breath);
        // The glide to the second vowel is complete two thirds of the way through, and the rest
        // holds it.
        float glide = std::clamp(x * 1.5f, 0.f, 1.f), y = 0.f;
        for (int k = 0; k < 3; ++k) {
            float hz = (from[k] + (to[k] - from[k]) * glide) * shift;
            // Q is centre frequency over bandwidth, with bandwidths of 60, 85 and 110 Hz; a 640 Hz
            // first formant gets a Q of about 10.7. It is set per sample because hz moves during
            // the glide.
            formant[k].set(hz, hz / (60.f + 25.f * static_cast<float>(k)));
            formant[k].process(excite);
            y += formant[k].band * gains[k];
        }
        // The lower of the two ramps wins. With the defaults the level is full from 0.02 s to 0.28
        // s of a 0.4 s part; in a part shorter than attack plus release the ramps cross below 1.
        // Both times are divisors and must be above zero.
        float env = std::min({1.f, t / attack, std::max(0.f, (length - t) / release)});
        out[i] = y * env;
    }
    return out;
}

// A radio voice: band-limited, a little driven, with a key click and a squelch tail.
Buffer radioise(Buffer voice, Rng& rng, float drive) {
    Buffer band = voice;
    // The high-pass and low-pass are each applied twice for steep band edges, then a 5 dB lift at
    // 1700 Hz brings speech forward.
    for (Biquad f : {Biquad::highpass(380.f), Biquad::highpass(380.f), Biquad::lowpass(3200.f),
                     Biquad::lowpass(3200.f), Biquad::peak(1700.f, 1.f, 5.f)}) {
        apply(band, f);
    }
    // Levelling before the clipper makes the drive distort quiet and loud voices alike.
    normalize(band, 1.f);
    softClip(band, drive);
    apply(band, Biquad::lowpass(3400.f)); // the drive's new overtones stay inside the radio band
    apply(band, Biquad::lowpass(3400.f));
    // The 30 ms lead-in holds the key click, which lasts 28 ms, so it is over before the voice
    // enters.
    Buffer out = silence(0.03);
    mixInto(out, metalClick(rng, 2200.f, 0.003f, 4.f), 0.0, 0.25f);
    mixInto(out, band, 0.03, 1.f);
    // The current end of the buffer is the start time, so the squelch burst follows directly after
    // the voice.
    mixInto(out, noiseBand(rng, 0.09f, 900.f, 4500.f, 0.004f, 0.03f), static_cast<double>(out.size()) / kRate,
            0.12f);
    // Made after the squelch is mixed in, so its length covers the whole transmission. A decay
    // time of 100 s keeps the hiss practically level.
    Buffer hiss = noiseBand(rng, static_cast<float>(out.size()) / kRate, 1000.f, 5000.f, 0.01f, 100.f);
    mixInto(out, hiss, 0.0, 0.012f);
    fadeEdges(out, 0.002f, 0.01f);
    return out;
}

// Trims leading and trailing near-silence from synthesizer output.
void trimSilence(Buffer& b) {
    // The threshold is 2% of the buffer's own peak, so trimming does not depend on how loud the
    // voice is.
    float limit = peakOf(b) * 0.02f;
    auto first = std::find_if(b.begin(), b.end(), [&](float s) { return std::abs(s) > limit; });
    auto last = std::find_if(b.rbegin(), b.rend(), [&](float s) { return std::abs(s) > limit; }).base();
    // In an all-zero buffer no sample exceeds the limit, so first is the end and last the
    // beginning; the buffer is left as it is.
    if (first >= last) return;
    // Keeps 10 ms on either side, clamped to the buffer, so soft consonants at the edges are not
    // cut hard.
    auto pad = static_cast<long>(samplesFor(0.01));
    first = b.begin() + std::max(0L, static_cast<long>(first - b.begin()) - pad);
    last = b.begin() + std::min(static_cast<long>(b.size()), static_cast<long>(last - b.begin()) + pad);
    b = Buffer(first, last);
}

Buffer synthesize(const std::string& text, const Json& p) {
    // The directory object has to stay in scope until the WAV has been read.
    PrivateTempDir dir;
    const std::string textFile = (dir.path() / "line.txt").string();
    const std::string wavFile = (dir.path() / "line.wav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts. Going through a file also keeps a text with a leading dash from being read
    // as an option.
    std::ofstream(textFile, std::ios::binary) << text;
    // Every manifest value is one argument of its own: nothing reaches a shell.
    const std::vector<std::string> args = {kSpeechSynth,
                                           "-v",
                                           str(p, "voice", "en-us+m3"),
                                           "-s",
                                           std::to_string(static_cast<int>(num(p, "speed", 175))),
                                           "-p",
                                           std::to_string(static_cast<int>(num(p, "pitch", 40))),
                                           "-w",
                                           wavFile,
                                           "-f",
                                           textFile};
    const std::string failure = runProgram(args);
    if (!failure.empty()) throw std::runtime_error("espeak-ng failed for '" + text + "': " + failure);
    WavData wav = readWavFile(wavFile);
    // Resampling comes first because trimSilence measures its padding in samples at kRate.
    Buffer out = resample(wav.mono, wav.rate, kRate);
    trimSilence(out);
    return out;
}

// Without a speech synthesizer: one formant syllable per vowel group of the text.
Buffer syllables(const std::string& text, Rng& rng) {
    Buffer out;
    double at = 0.0;
    bool question = text.find('?') != std::string::npos;
    std::vector<std::string> vowels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        bool vowel = std::string_view("aeiouy").find(c) != std::string_view::npos;
        // Only the first vowel of a run counts and decides the sound: "radio" gives "a" and "i",
        // two syllables. Text without vowels gives an empty buffer.
        bool prevVowel = i > 0 && std::string_view("aeiouy").find(static_cast<char>(std::tolower(
                                      static_cast<unsigned char>(text[i - 1])))) != std::string_view::npos;
        if (vowel && !prevVowel) vowels.push_back(c == 'y' ? "i" : c == 'a' ? "a" : std::string(1, c));
    }
    for (std::size_t k = 0; k < vowels.size(); ++k) {
        bool lastOne = k + 1 == vowels.size();
        // Pitch starts at 135 Hz and ends at 125, except in the last syllable, which falls to 95
        // or, if the text contains a question mark, rises to 170.
        double f0End = lastOne ? (question ? 170 : 95) : 125;
        const Json part = {{"length", 0.16}, {"vowel", vowels[k]}, {"f0", {135.0, f0End}},
                           {"breath", 0.25}, {"attack", 0.015},    {"release", 0.05}};
        mixInto(out, vocalPart(part, rng), at, 1.f);
        // Syllables last 0.16 s but start 0.15 s apart, so each begins inside the release of the
        // one before and no gap is heard.
        at += 0.15;
    }
    return out;
}

} // namespace

// The PATH search runs on the first call only; a synthesizer installed later is not noticed until
// the program restarts.
bool speechSynthAvailable() {
    static const bool available = !findProgram(kSpeechSynth).empty();
    return available;
}

Buffer vocal(const Json& p, Rng& rng) {
    const Json* parts = member(p, "parts");
    // Without "parts" the entry itself is the single part, and its "at" and "level" are not read
    // here.
    if (!parts) return vocalPart(p, rng);
    Buffer out;
    for (const Json& part : items(*parts)) {
        mixInto(out, vocalPart(part, rng), num(part, "at", 0.0), static_cast<float>(num(part, "level", 1.0)));
    }
    return out;
}

Buffer speech(const Json& p, Rng& rng) {
    std::string text = str(p, "text", "");
    if (text.empty()) throw std::runtime_error("speech needs 'text'");
    // Only the syllable fallback draws from rng, so the radio noise added afterwards also differs
    // between the two branches.
    Buffer dry = speechSynthAvailable() ? synthesize(text, p) : syllables(text, rng);
    if (!flag(p, "radio", true)) return dry;
    return radioise(std::move(dry), rng, static_cast<float>(num(p, "drive", 2.5)));
}

} // namespace assetgen
