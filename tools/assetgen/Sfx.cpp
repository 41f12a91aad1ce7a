// Weapon and mechanical sounds: gunshots, action clicks, throws and bullet impacts.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

// Each sample of white noise runs through two high-passes and two low-passes, then gets the
// make-up gain and the envelope. The gain is the square root of half the sample rate over the
// bandwidth: a band a quarter that wide is doubled. The 50 Hz floor caps the gain and keeps the
// root valid when highHz falls below lowHz.
Buffer noiseBand(Rng& rng, float seconds, float lowHz, float highHz, float attack, float tau) {
    Buffer out = silence(seconds);
    // The copies hp2 and lp2 hold filter state of their own, so each pair works as a cascade with
    // steeper edges than one filter gives.
    Biquad hp = Biquad::highpass(lowHz), lp = Biquad::lowpass(highHz);
    Biquad hp2 = hp, lp2 = lp;
    // Band-limited noise is quieter than white noise; bring it back to a comparable level.
    float makeup = std::sqrt(0.5f * kRate / std::max(50.f, highHz - lowHz));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float s = lp2.process(lp.process(hp2.process(hp.process(rng.bipolar()))));
        out[i] = s * makeup * attackDecay(t, attack, tau);
    }
    return out;
}

// The pitch changes from sample to sample, so phase is accumulated in steps of the current
// frequency. Computing sin(2 pi hz t) directly would bend the pitch as hz moves. Equal start and
// end frequencies give a steady tone.
Buffer sineDrop(float seconds, float startHz, float endHz, float glide, float attack, float tau) {
    Buffer out = silence(seconds);
    float phase = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float hz = endHz + (startHz - endHz) * expDecay(t, glide);
        phase += 2.f * kPi * hz / kRate;
        out[i] = std::sin(phase) * attackDecay(t, attack, tau);
    }
    return out;
}

// The length covers six decay times plus 10 ms, by which point an exponential has fallen to about
// 0.25%, so the cut at the end is not heard. A ring of 0.006 gives 0.046 s.
Buffer metalClick(Rng& rng, float hz, float ring, float q) {
    Buffer out = silence(ring * 6.f + 0.01f);
    // The ratios are not whole numbers, so the partials do not fuse into a musical note and the
    // click sounds like metal.
    const float ratios[] = {1.f, 1.47f, 2.13f};
    const float gains[] = {1.f, 0.6f, 0.35f};
    for (int k = 0; k < 3; ++k) {
        // Each resonance is detuned by up to 3%, so repeated clicks with the same parameters
        // differ slightly.
        float f = hz * ratios[k] * rng.range(0.97f, 1.03f);
        Biquad res = Biquad::bandpass(f, q);
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // Only the first 24 samples feed noise in, fading linearly (half strength at sample
            // 12). After that the filter is still run on zeros, because its own ringing is the
            // sound.
            float excite = i < 24 ? rng.bipolar() * (1.f - static_cast<float>(i) / 24.f) : 0.f;
            // The factor q gives sharper resonances more gain, so changing q alters loudness as
            // well as tone.
            out[i] += res.process(excite) * gains[k] * q * expDecay(t, ring);
        }
    }
    return out;
}

namespace {

// One timed event of a mechanism: what kind, when, how loud and its tone.
Buffer mechanismEvent(const Json& e, Rng& rng) {
    // The type selects the sound, and an unknown one throws at the end instead of passing as
    // silence. Clicks and clacks ignore dur, since ring sets their length.
    std::string type = str(e, "type", "click");
    float hz = static_cast<float>(num(e, "hz", 3000));
    float dur = static_cast<float>(num(e, "dur", 0.1));
    if (type == "click") return metalClick(rng, hz, static_cast<float>(num(e, "ring", 0.006)), 8.f);
    if (type == "clack") {
        // A clack is a click with half the q and a longer default ring, thickened by a short noise
        // burst around the same frequency.
        Buffer b = metalClick(rng, hz, static_cast<float>(num(e, "ring", 0.012)), 4.f);
        mixInto(b, noiseBand(rng, 0.04f, hz * 0.3f, hz * 1.5f, 0.0005f, 0.008f), 0.0, 0.5f);
        return b;
    }
    if (type == "slide") {
        // The noise swells for 40% of dur before it decays, so a 0.1 s slide peaks at about 0.04
        // s.
        Buffer b = noiseBand(rng, dur, hz * 0.5f, hz * 1.6f, dur * 0.4f, dur * 0.35f);
        // The rectified sine moves the level between 0.6 and 1.0 about every 286 samples, which
        // gives the slide a ratchety flutter.
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] *= 0.6f + 0.4f * std::abs(std::sin(static_cast<float>(i) * 0.011f));
        return b;
    }
    if (type == "spring") {
        // The tone starts 15% sharp and settles, from 3450 to 3000 Hz at the default hz.
        Buffer b = sineDrop(dur, hz * 1.15f, hz, dur * 0.3f, 0.001f, dur * 0.3f);
        mixInto(b, metalClick(rng, hz * 2.f, 0.01f, 10.f), 0.0, 0.5f);
        return b;
    }
    if (type == "ping") {
        // Start and end are equal in both tones, so the glide time of 1 has no effect. The
        // overtone at 2.76 times hz dies about twice as fast as the fundamental.
        Buffer b = sineDrop(dur, hz, hz, 1.f, 0.0005f, dur * 0.25f);
        mixInto(b, sineDrop(dur, hz * 2.76f, hz * 2.76f, 1.f, 0.0005f, dur * 0.12f), 0.0, 0.4f);
        mixInto(b, metalClick(rng, hz * 1.3f, 0.004f, 6.f), 0.0, 0.5f);
        return b;
    }
    if (type == "thud") {
        Buffer b = noiseBand(rng, dur, 40.f, hz, 0.002f, dur * 0.25f);
        mixInto(b, sineDrop(dur, hz * 0.4f, hz * 0.2f, 0.02f, 0.001f, dur * 0.3f), 0.0, 0.8f);
        return b;
    }
    if (type == "rattle") {
        // The extra 0.05 s leaves room for a click that starts right at dur, as each one lasts
        // 0.034 s (6 x 0.004 + 0.01).
        Buffer b = silence(dur + 0.05f);
        int count = static_cast<int>(num(e, "count", 6));
        for (int k = 0; k < count; ++k) {
            mixInto(b, metalClick(rng, hz * rng.range(0.7f, 1.4f), 0.004f, 6.f), rng.range(0.f, dur),
                    rng.range(0.3f, 1.f));
        }
        return b;
    }
    throw std::runtime_error("unknown mechanism event type '" + type + "'");
}

// The buffer starts empty and grows as events are mixed in, so the latest-ending event sets the
// length. Events draw from the shared rng in list order, so reordering them changes their noise.
Buffer renderEvents(const Json& list, Rng& rng) {
    Buffer out;
    for (const Json& e : items(list)) {
        mixInto(out, mechanismEvent(e, rng), num(e, "at", 0.0), static_cast<float>(num(e, "level", 1.0)));
    }
    return out;
}

// The muzzle blast: a bright crack, a band of body noise and a low pressure thump.
Buffer blast(const Json& p, Rng& rng) {
    float length = static_cast<float>(num(p, "length", 0.6));
    float crackTau = static_cast<float>(num(p, "crack_decay", 0.008));
    float bodyTau = static_cast<float>(num(p, "body_decay", 0.05));
    float bodyHz = static_cast<float>(num(p, "body_hz", 1400));
    Buffer out =
        noiseBand(rng, length, static_cast<float>(num(p, "crack_hz", 2500)), 9500.f, 0.0002f, crackTau);
    scale(out, static_cast<float>(num(p, "crack", 1.0)));
    mixInto(out, noiseBand(rng, length, 90.f, bodyHz, 0.0008f, bodyTau), 0.0,
            static_cast<float>(num(p, "body", 0.8)));
    // The thump falls from 2.2 times its pitch much faster than it fades. At the default 110 Hz it
    // starts at 242 Hz and is near 159 Hz after 12 ms.
    float thumpHz = static_cast<float>(num(p, "thump_hz", 110));
    Buffer thump = sineDrop(length, thumpHz * 2.2f, thumpHz, 0.012f, 0.0008f,
                            static_cast<float>(num(p, "thump_decay", 0.06)));
    mixInto(out, thump, 0.0, static_cast<float>(num(p, "thump", 0.7)));
    // The presence of "hiss" switches this layer on and its value is the level. Without it no
    // random numbers are drawn here, so adding it changes the noise of whatever is rendered later.
    if (has(p, "hiss")) {
        float hz = static_cast<float>(num(p, "hiss_hz", 2600));
        mixInto(out,
                noiseBand(rng, length, hz * 0.6f, hz * 1.5f, 0.002f,
                          static_cast<float>(num(p, "hiss_decay", 0.02))),
                0.0, static_cast<float>(num(p, "hiss", 0.5)));
    }
    return out;
}

} // namespace

Buffer mechanism(const Json& p, Rng& rng) {
    const Json* events = member(p, "events");
    if (!events) throw std::runtime_error("mechanism needs 'events'");
    Buffer out = renderEvents(*events, rng);
    // Adds 20 ms of silence after the last event; an empty event list yields just that silence.
    out.resize(out.size() + samplesFor(0.02), 0.f);
    return out;
}

// The order matters: the blast is clipped first, so echo and tail are made from the already driven
// sound, and the action is mixed last, so it stays dry and undistorted.
Buffer gunshot(const Json& p, Rng& rng) {
    Buffer dry = blast(p, rng);
    softClip(dry, static_cast<float>(num(p, "drive", 2.0)));
    // A low-passed slap from nearby walls, then a room or outdoor tail.
    float slapAt = static_cast<float>(num(p, "slap_at", 0.07));
    Buffer slap = dry;
    apply(slap, Biquad::lowpass(static_cast<float>(num(p, "slap_hz", 1800))));
    Buffer out = dry;
    mixInto(out, slap, slapAt, static_cast<float>(num(p, "slap", 0.25)));
    float tailSeconds = static_cast<float>(num(p, "tail_length", 0.4));
    // The copy already contains the slap, so the tail reverberates the echo as well as the blast.
    Buffer wetInput = out;
    apply(wetInput, Biquad::lowpass(static_cast<float>(num(p, "tail_hz", 2500))));
    Buffer wet = reverb(wetInput, 1.f, static_cast<float>(num(p, "room", 1.0)),
                        static_cast<float>(num(p, "tail_decay", 0.8)), tailSeconds);
    // Subtracting the reverb's input removes the direct sound, so "tail" scales only the
    // reflections. The wet buffer may outlast the input, and beyond its end nothing is subtracted.
    for (std::size_t i = 0; i < wet.size(); ++i)
        wet[i] -= i < wetInput.size() ? wetInput[i] : 0.f;
    mixInto(out, wet, 0.0, static_cast<float>(num(p, "tail", 0.3)));
    if (const Json* action = member(p, "action")) mixInto(out, renderEvents(*action, rng), 0.0, 1.f);
    return out;
}

Buffer whoosh(const Json& p, Rng& rng) {
    float length = static_cast<float>(num(p, "length", 0.35));
    float fromHz = static_cast<float>(num(p, "from_hz", 500)),
          toHz = static_cast<float>(num(p, "to_hz", 2500));
    float q = static_cast<float>(num(p, "q", 1.5));
    Buffer out = silence(length);
    Svf band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float x = static_cast<float>(i) / static_cast<float>(out.size());
        // The centre frequency moves by equal ratios, not equal steps: from 500 to 2500 Hz it
        // passes about 1118 Hz halfway, which the ear takes as an even sweep. Both frequencies
        // must be above zero.
        band.set(fromHz * std::pow(toHz / fromHz, x), q);
        band.process(rng.bipolar());
        // The 0.7 power shifts the peak to about 37% of the length, giving a quicker rise than
        // fall. Squaring softens both ends.
        float env = std::sin(kPi * std::pow(x, 0.7f));
        out[i] = band.band * env * env;
    }
    return out;
}

Buffer impact(const Json& p, Rng& rng) {
    float length = static_cast<float>(num(p, "length", 0.25));
    float hz = static_cast<float>(num(p, "hz", 1800));
    // The hz parameter sets the whole tone: noise spans a quarter of it up to hz, and the thump
    // falls from 0.12 to 0.06 of it, or 216 to 108 Hz at the default 1800.
    Buffer out = noiseBand(rng, length, hz * 0.25f, hz, 0.0005f, static_cast<float>(num(p, "decay", 0.02)));
    float thump = static_cast<float>(num(p, "thump", 0.4));
    mixInto(out, sineDrop(length, hz * 0.12f, hz * 0.06f, 0.02f, 0.001f, 0.03f), 0.0, thump);
    // Ring, ricochet and grit default to zero and are then skipped entirely, so they neither add
    // sound nor draw from rng.
    if (num(p, "ring", 0.0) > 0.0)
        mixInto(out, metalClick(rng, static_cast<float>(num(p, "ring_hz", 3200)), 0.03f, 20.f), 0.0,
                static_cast<float>(num(p, "ring", 0.0)));
    // The whine starts 20 ms after the hit and lasts 0.35 s, so it makes an impact of default
    // length longer.
    if (num(p, "ricochet", 0.0) > 0.0) {
        Buffer whine = sineDrop(0.35f, hz * 2.2f, hz * 1.1f, 0.25f, 0.01f, 0.12f);
        mixInto(out, whine, 0.02, static_cast<float>(num(p, "ricochet", 0.0)));
    }
    if (num(p, "grit", 0.0) > 0.0)
        mixInto(out, noiseBand(rng, length, 3000.f, 9000.f, 0.001f, 0.05f), 0.01,
                static_cast<float>(num(p, "grit", 0.0)));
    return out;
}

} // namespace assetgen
