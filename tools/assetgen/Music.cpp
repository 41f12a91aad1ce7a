// Tones and music: short note sequences (ticks, beeps, jingles), a looping siren and seamless
// bar loops built from a few synthesised instruments playing step patterns.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {
namespace {

enum class Wave { Sine, Triangle, Saw, Square };

Wave waveNamed(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "square") return Wave::Square;
    throw std::runtime_error("unknown wave '" + name + "'");
}

// Smooths the jump of a sawtooth or square at phase 0 (polyBLEP), keeping upper notes clean.
float blep(float t, float dt) {
    // Just after the jump: the correction starts at -1 for t = 0 and fades to 0 at t = dt, one
    // sample later.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        // Just before the jump: it climbs from 0 at t = 1 - dt to 1 at the jump itself.
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// `phase` is the position within one cycle, from 0 up to 1, and `dt` is how far it moves per
// sample; blep uses that step as the width of its correction.
float oscillator(Wave wave, float phase, float dt, float duty) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.f * kPi * phase);
    case Wave::Triangle:
        // -1 at phase 0 and 1 at phase 0.5. The wave has no jumps, so it takes no correction.
        return 1.f - 4.f * std::abs(phase - 0.5f);
    case Wave::Saw:
        return 2.f * phase - 1.f - blep(phase, dt);
    case Wave::Square: {
        // A square also jumps down at phase == duty. Shifting makes that point phase 0 for blep:
        // with duty 0.25, phase 0.25 becomes 0. The upward jump adds its correction and the
        // downward one subtracts it.
        float shifted = std::fmod(phase + 1.f - duty, 1.f);
        return (phase < duty ? 1.f : -1.f) + blep(phase, dt) - blep(shifted, dt);
    }
    }
    return 0.f;
}

// A note of `wave` gliding from `hz` to `toHz`, with an attack and an exponential decay; `hold`
// keeps the level up before the decay starts.
Buffer note(Wave wave, float hz, float toHz, float seconds, float attack, float hold, float tau, float duty) {
    Buffer out = silence(seconds);
    float phase = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The glide covers equal musical intervals in equal times: from 400 to 1600 Hz it passes
        // 800 halfway. Both pitches must be above zero.
        float f = hz * std::pow(toHz / hz, t / seconds);
        float dt = f / kRate;
        // Phase is summed step by step, because computing it as f * t would bend the wave while
        // the pitch glides.
        phase += dt;
        phase -= std::floor(phase);
        float env = t < attack ? t / attack : t < attack + hold ? 1.f : expDecay(t - attack - hold, tau);
        out[i] = oscillator(wave, phase, dt, duty) * env;
    }
    // The decay may not have died away when the buffer ends. The fade lasts 10 ms, or half the
    // note when that is shorter.
    fadeEdges(out, 0.f, std::min(0.01f, seconds * 0.5f));
    return out;
}

float noteHz(const Json& n) {
    // "midi" wins when a note gives both a midi number and a frequency.
    if (has(n, "midi")) return midiHz(static_cast<float>(num(n, "midi", 69)));
    return static_cast<float>(num(n, "hz", 1000));
}

// ---- The loop's instruments: each makes one hit at a pitch (midi note) and accent.
struct Hit {
    float midi, accent, seconds;
};

Buffer instrument(const std::string& name, const Hit& h, const Json& track, Rng& rng) {
    float hz = midiHz(h.midi);
    // The three drum sounds ignore the pitch of the hit.
    if (name == "kick") return sineDrop(0.35f, 160.f, 48.f, 0.03f, 0.001f, 0.12f);
    if (name == "snare") {
        Buffer b = noiseBand(rng, 0.25f, 900.f, 7000.f, 0.001f, 0.06f);
        mixInto(b, sineDrop(0.2f, 240.f, 180.f, 0.05f, 0.001f, 0.05f), 0.0, 0.5f);
        return b;
    }
    // Accent is squared into the decay, so a soft hit is also much shorter: 0.6 gives about 0.0065
    // s against 0.018 s for a full one.
    if (name == "hat") return noiseBand(rng, 0.12f, 6500.f, 10500.f, 0.0005f, 0.018f * h.accent * h.accent);
    if (name == "bass") {
        Buffer b = note(Wave::Saw, hz, hz, h.seconds, 0.004f, h.seconds * 0.5f, h.seconds * 0.4f, 0.5f);
        Svf lp;
        for (std::size_t i = 0; i < b.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // The cutoff is reset for each sample to make a pluck: with the default 500 Hz an
            // accented hit opens near 1500 Hz, a soft one near 1100, and both settle back towards
            // 500.
            lp.set(static_cast<float>(num(track, "cutoff", 500)) *
                       (1.f + 2.f * h.accent * expDecay(t, 0.05f)),
                   1.2f);
            lp.process(b[i]);
            b[i] = lp.low;
        }
        return b;
    }
    if (name == "pulse") {
        Buffer b =
            note(Wave::Square, hz, hz, h.seconds, 0.003f, 0.f, static_cast<float>(num(track, "decay", 0.12)),
                 static_cast<float>(num(track, "duty", 0.25)));
        apply(b, Biquad::lowpass(static_cast<float>(num(track, "cutoff", 3000))));
        return b;
    }
    if (name == "pad") {
        Buffer b;
        // Three saws 0.08 of a semitone apart drift against each other and thicken the sound; a
        // third of the level each keeps the sum near that of one.
        for (float detune : {-0.08f, 0.f, 0.08f}) {
            mixInto(b,
                    note(Wave::Saw, hz * std::pow(2.f, detune / 12.f), hz * std::pow(2.f, detune / 12.f),
                         h.seconds, h.seconds * 0.3f, h.seconds * 0.3f, h.seconds * 0.25f, 0.5f),
                    0.0, 0.33f);
        }
        apply(b, Biquad::lowpass(static_cast<float>(num(track, "cutoff", 1200))));
        return b;
    }
    if (name == "bell") return note(Wave::Triangle, hz, hz, h.seconds, 0.002f, 0.f, h.seconds * 0.3f, 0.5f);
    throw std::runtime_error("unknown instrument '" + name + "'");
}

// Adds `src` at `start` into a loop of `dst.size()` samples, wrapping the part past the end.
void mixWrapped(Buffer& dst, const Buffer& src, std::size_t start, float gain) {
    // The modulo carries a late hit's tail round to the start of the loop, so it sounds across the
    // seam. It also copes with a sound longer than the whole loop.
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[(start + i) % dst.size()] += src[i] * gain;
}

// `steps` counts the steps in one bar. `progression` holds a semitone offset from the midi note
// `root` for each bar and repeats when it is shorter than the loop.
struct LoopShape {
    float stepSeconds;
    int steps, bars;
    std::vector<double> progression;
    float root;
};

void renderTrack(Buffer& loop, const Json& track, const LoopShape& shape, Rng& rng) {
    std::string name = str(track, "instrument", "");
    std::string pattern = str(track, "pattern", "x");
    std::vector<double> notes = nums(track, "notes", {0});
    float octave = static_cast<float>(num(track, "octave", 0)) * 12.f,
          level = static_cast<float>(num(track, "level", 0.5));
    int total = shape.steps * shape.bars, hitCount = 0;
    for (int step = 0; step < total; ++step) {
        // The pattern repeats over the whole loop and need not match the bar length.
        char c = pattern[static_cast<std::size_t>(step) % pattern.size()];
        if (c != 'x' && c != 'X') continue;
        int length = 1;
        // Each '-' after a hit lengthens it by one step, so "x---" is one hit of four steps. The
        // look-ahead wraps with the pattern, and `total` bounds it.
        while (length < total && pattern[static_cast<std::size_t>(step + length) % pattern.size()] == '-')
            ++length;
        int bar = step / shape.steps;
        // Offsets add up in semitones: root 45, bar offset 5, one octave up (12) and note 7 give
        // midi 69. `notes` advances once per hit, not per step, so rests do not use up notes.
        float midi =
            shape.root +
            static_cast<float>(shape.progression[static_cast<std::size_t>(bar) % shape.progression.size()]) +
            octave + static_cast<float>(notes[static_cast<std::size_t>(hitCount++) % notes.size()]);
        Hit hit{midi, c == 'X' ? 1.f : 0.6f, shape.stepSeconds * static_cast<float>(length)};
        Buffer b = instrument(name, hit, track, rng);
        // The start comes from the step number each time, so rounding to whole samples does not
        // build up over the loop. Accent also scales loudness here, on top of what the instrument
        // did with it.
        mixWrapped(loop, b, samplesFor(static_cast<double>(step) * shape.stepSeconds), level * hit.accent);
    }
}

} // namespace

Buffer tones(const Json& p, Rng&) {
    const Json* list = member(p, "notes");
    if (!list) throw std::runtime_error("tones needs 'notes'");
    Buffer out;
    for (const Json& n : items(*list)) {
        float hz = noteHz(n);
        // Without "to_hz" both ends of the glide are equal and the pitch stays level.
        float toHz = has(n, "to_hz") ? static_cast<float>(num(n, "to_hz", hz)) : hz;
        Buffer b = note(waveNamed(str(n, "wave", "sine")), hz, toHz, static_cast<float>(num(n, "dur", 0.1)),
                        static_cast<float>(num(n, "attack", 0.002)), static_cast<float>(num(n, "hold", 0.0)),
                        static_cast<float>(num(n, "decay", 0.03)), static_cast<float>(num(n, "duty", 0.5)));
        // Each note sits at its own "at" time rather than after the previous one, so notes can
        // overlap into chords.
        mixInto(out, b, num(n, "at", 0.0), static_cast<float>(num(n, "level", 1.0)));
    }
    if (num(p, "echo", 0.0) > 0.0)
        out = reverb(out, static_cast<float>(num(p, "echo", 0.0)), 0.8f, 0.7f, 0.3f);
    return out;
}

Buffer siren(const Json& p, Rng&) {
    float rate = static_cast<float>(num(p, "rate", 0.5));
    int cycles = std::max(1, static_cast<int>(num(p, "cycles", 2)));
    // A whole number of sweeps brings the pitch back to its starting point at the seam: 2 cycles
    // at rate 0.5 last 4 seconds.
    float length = static_cast<float>(cycles) / rate;
    float lo = static_cast<float>(num(p, "low_hz", 600)), hi = static_cast<float>(num(p, "high_hz", 1100));
    // The centre pitch is nudged so a whole number of waves fits the loop: no click at the seam.
    float mid = std::round((lo + hi) * 0.5f * length) / length, dev = (hi - lo) * 0.5f;
    Wave wave = waveNamed(str(p, "wave", "square"));
    Buffer out = silence(length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Phase of mid + dev * sin(2 pi rate t), integrated exactly.
        double phase = mid * t + dev * (1.0 - std::cos(2.0 * kPi * rate * t)) / (2.0 * kPi * rate);
        // The pitch at this instant; it only tells the oscillator how wide to smooth its jumps, as
        // the phase above already includes the sweep.
        float f = mid + dev * std::sin(2.f * kPi * rate * t);
        out[i] = oscillator(wave, static_cast<float>(phase - std::floor(phase)), f / kRate, 0.5f);
    }
    // Filtered in steady state (two passes, the second kept) so the seam carries no filter start.
    Buffer twice = out;
    twice.insert(twice.end(), out.begin(), out.end());
    apply(twice, Biquad::lowpass(static_cast<float>(num(p, "cutoff", 2500))));
    // By the second copy the filter has already run through the same signal, so its state at the
    // end leads into the start.
    return Buffer(twice.begin() + static_cast<long>(out.size()), twice.end());
}

Buffer musicLoop(const Json& p, Rng& rng) {
    float bpm = static_cast<float>(num(p, "bpm", 120));
    // A step is a quarter of a beat: at 120 bpm it lasts 60 / 120 / 4 = 0.125 s, and 16 steps over
    // 8 bars make a 16 second loop.
    LoopShape shape{60.f / bpm / 4.f, static_cast<int>(num(p, "steps", 16)),
                    static_cast<int>(num(p, "bars", 8)), nums(p, "progression", {0}),
                    static_cast<float>(num(p, "root", 45))};
    // renderTrack takes the bar number modulo this size, so an empty list would divide by zero.
    if (shape.progression.empty()) throw std::runtime_error("'progression' is empty");
    Buffer loop = silence(static_cast<double>(shape.stepSeconds) * shape.steps * shape.bars);
    const Json* tracks = member(p, "tracks");
    if (!tracks) throw std::runtime_error("music needs 'tracks'");
    // The tracks draw from one random generator in turn, so reordering them changes the noise in
    // the drums.
    for (const Json& track : items(*tracks))
        renderTrack(loop, track, shape, rng);
    // Reverb in steady state: run the loop twice and keep the second pass, so the seam is clean.
    Buffer twice = loop;
    twice.insert(twice.end(), loop.begin(), loop.end());
    apply(twice, Biquad::highpass(35.f));
    Buffer wet = reverb(twice, static_cast<float>(num(p, "reverb", 0.25)), 1.1f, 0.78f, 0.f);
    Buffer out(wet.begin() + static_cast<long>(loop.size()), wet.end());
    softClip(out, static_cast<float>(num(p, "drive", 1.2)));
    return out;
}

} // namespace assetgen
