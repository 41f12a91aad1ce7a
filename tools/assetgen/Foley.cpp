// Body and world sounds: footsteps, paws, explosions, the flash-bang and falling bodies.
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// A soft low thump: muffled noise with a short low sine under it.
Buffer thump(Rng& rng, float hz, float tau, float sub) {
    // Both layers are sized as multiples of `tau`, since an exponential decay has fallen to about
    // 0.03% after eight time constants.
    Buffer b = noiseBand(rng, tau * 8.f + 0.02f, 60.f, hz, 0.003f, tau);
    mixInto(b, sineDrop(tau * 8.f, hz * 0.25f, hz * 0.14f, tau, 0.002f, tau * 1.2f), 0.0, sub);
    return b;
}

// Sparse crackles (gravel, dirt, debris): short high clicks at random times.
Buffer crackles(Rng& rng, float seconds, int count, float lowHz, float tauOfDensity) {
    // The extra 0.02 s leaves room for a grain that starts right at the end.
    Buffer b = silence(seconds + 0.02f);
    for (int k = 0; k < count; ++k) {
        // Turns a uniform draw into an exponentially distributed time, so grains crowd at the
        // start and thin out: a draw of 0.5 with a density of 0.04 lands near 0.028 s. The factor
        // 0.999 keeps the logarithm away from zero.
        float at = -std::log(1.f - rng.uniform() * 0.999f) * tauOfDensity;
        // Late grains are dropped, not moved, so `count` is an upper limit.
        if (at > seconds) continue;
        // The cap stays below half the sample rate, 11025 Hz; a low edge of 2500 gives 7500.
        Buffer grain = noiseBand(rng, 0.01f, lowHz, std::min(9500.f, lowHz * 3.f), 0.0003f, 0.002f);
        mixInto(b, grain, at, rng.range(0.2f, 1.f) * expDecay(at, seconds * 0.6f));
    }
    return b;
}

} // namespace

// Layers a main thump, a higher and shorter toe thump, and optional grit and scuff. The random
// factors let the same parameters give different steps from different seeds, and adding or
// removing a draw changes everything drawn after it.
Buffer footstep(const Json& p, Rng& rng) {
    float hz = static_cast<float>(num(p, "hz", 500)) * rng.range(0.9f, 1.1f);
    float tau = static_cast<float>(num(p, "decay", 0.022));
    float toeAt = static_cast<float>(num(p, "toe_at", 0.06)) * rng.range(0.8f, 1.2f);
    Buffer out = thump(rng, hz, tau, static_cast<float>(num(p, "sub", 0.5)));
    mixInto(out, thump(rng, hz * 1.3f, tau * 0.7f, 0.2f), toeAt,
            static_cast<float>(num(p, "toe", 0.45)) * rng.range(0.8f, 1.1f));
    float grit = static_cast<float>(num(p, "grit", 0.0));
    // A grit of zero draws no random numbers, so turning it on also shifts the draws of the scuff
    // below.
    if (grit > 0.f) mixInto(out, crackles(rng, 0.09f, 14, 2500.f, 0.04f), 0.004, grit);
    float scuff = static_cast<float>(num(p, "scuff", 0.0));
    // Starts halfway to the toe, so the scrape links the two thumps.
    if (scuff > 0.f) mixInto(out, noiseBand(rng, 0.08f, 1500.f, 5000.f, 0.02f, 0.02f), toeAt * 0.5, scuff);
    return out;
}

Buffer paw(const Json& p, Rng& rng) {
    float hz = static_cast<float>(num(p, "hz", 900)) * rng.range(0.9f, 1.1f);
    Buffer out;
    int taps = static_cast<int>(num(p, "taps", 2));
    float gap = static_cast<float>(num(p, "gap", 0.045));
    for (int k = 0; k < taps; ++k) {
        // The first tap is always at 0. The jitter scales the whole offset, so later taps stray
        // further: with a gap of 0.045, the second falls between 0.036 and about 0.056 s.
        float at = static_cast<float>(k) * gap * rng.range(0.8f, 1.25f);
        mixInto(out, thump(rng, hz, 0.01f, 0.25f), at, rng.range(0.6f, 1.f));
        Buffer claw = metalClick(rng, rng.range(3500.f, 5200.f), 0.0025f, 3.f);
        // The claw follows its pad by 3 ms.
        mixInto(out, claw, at + 0.003, static_cast<float>(num(p, "claws", 0.25)) * rng.range(0.5f, 1.f));
    }
    // Adds 30 ms of silence, which also keeps the buffer from being empty when `taps` is 0.
    out.resize(out.size() + samplesFor(0.03), 0.f);
    return out;
}

// Passes one noise source through two filters, a falling blast and a steady rumble, then adds a
// low sine and debris and drives the sum into soft clipping.
Buffer explosion(const Json& p, Rng& rng) {
    float length = static_cast<float>(num(p, "length", 3.0));
    float startHz = static_cast<float>(num(p, "start_hz", 4000)),
          endHz = static_cast<float>(num(p, "end_hz", 140));
    float sweep = static_cast<float>(num(p, "sweep", 0.35)), tau = static_cast<float>(num(p, "decay", 0.7));
    Buffer out = silence(length);
    Svf blastFilter, rumbleFilter;
    rumbleFilter.set(static_cast<float>(num(p, "rumble_hz", 110)), 0.8f);
    float wobble = 1.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Glides the cutoff down: with the defaults it starts at 4000 Hz and has reached about
        // 1560 Hz after 0.35 s.
        blastFilter.set(endHz + (startHz - endHz) * expDecay(t, sweep), 0.7f);
        float n = rng.bipolar();
        blastFilter.process(n);
        rumbleFilter.process(n);
        // Redraws the rumble level about every 23 ms. The draw comes from the same generator as
        // the noise, so changing the interval changes the noise too.
        if (i % 512 == 0) wobble = rng.range(0.6f, 1.f);
        float blastPart = blastFilter.low * attackDecay(t, 0.004f, tau);
        // A low-pass near 110 Hz leaves little of the noise's energy, hence the gain of 6. The
        // slower attack and longer decay let the rumble outlast the blast.
        float rumblePart = rumbleFilter.low * 6.f * attackDecay(t, 0.05f, tau * 1.8f) * wobble;
        out[i] = blastPart + rumblePart * static_cast<float>(num(p, "rumble", 0.8));
    }
    mixInto(out, sineDrop(length, 70.f, 32.f, 0.25f, 0.003f, 0.5f), 0.0,
            static_cast<float>(num(p, "sub", 0.6)));
    // With a length of 3, debris starts at 0.15 s and its grains begin no later than 1.95 s, well
    // inside the buffer.
    mixInto(out, crackles(rng, length * 0.6f, 60, 1200.f, 0.5f), 0.15,
            static_cast<float>(num(p, "debris", 0.25)));
    // Runs after all layers are mixed, so a loud blast also squashes the rumble and debris under
    // it.
    softClip(out, static_cast<float>(num(p, "drive", 2.5)));
    return out;
}

Buffer flashbang(const Json& p, Rng& rng) {
    float length = static_cast<float>(num(p, "length", 3.0));
    float ringHz = static_cast<float>(num(p, "ring_hz", 3600)) * rng.range(0.9f, 1.1f); // variants ring apart
    Buffer out = noiseBand(rng, 0.6f, 300.f, 9000.f, 0.0003f, 0.05f);
    mixInto(out, sineDrop(0.5f, 180.f, 60.f, 0.03f, 0.001f, 0.08f), 0.0, 0.8f);
    // Clipping comes before the reverb, so the echoes repeat the distorted bang without being
    // distorted again.
    softClip(out, 3.f);
    out = reverb(out, 0.6f, 1.2f, 0.82f, 0.8f);
    // The ear ring: two close sines that beat slowly, swelling in and fading out.
    Buffer ring = silence(length);
    float ringTau = static_cast<float>(num(p, "ring_decay", 1.1));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The two tones differ by 0.4%, so at 3600 Hz they beat 14.4 times a second.
        float s = std::sin(2.f * kPi * ringHz * t) + 0.6f * std::sin(2.f * kPi * ringHz * 1.004f * t);
        ring[i] = s * attackDecay(t, 0.15f, ringTau);
    }
    // Mixed in last, so the ring gets neither clipping nor reverb, and the buffer grows to hold it
    // if the bang is shorter.
    mixInto(out, ring, 0.05, static_cast<float>(num(p, "ring", 0.35)));
    return out;
}

Buffer bodyfall(const Json& p, Rng& rng) {
    float hz = static_cast<float>(num(p, "hz", 260));
    Buffer out = thump(rng, hz, 0.05f, 0.9f);
    // With the default of 0.16 the second impact lands between 0.136 and 0.192 s.
    float second = static_cast<float>(num(p, "second_at", 0.16)) * rng.range(0.85f, 1.2f);
    mixInto(out, thump(rng, hz * 1.2f, 0.035f, 0.6f), second, static_cast<float>(num(p, "second", 0.6)));
    // Kit and weapon rattling as the body lands.
    Buffer gear = silence(0.4f);
    for (int k = 0; k < 7; ++k) {
        // The latest click starts at 0.32 s, which leaves 0.08 s of the gear buffer for it to
        // fade.
        mixInto(gear, metalClick(rng, 2600.f * rng.range(0.7f, 1.4f), 0.004f, 6.f), rng.range(0.02f, 0.32f),
                rng.range(0.2f, 0.6f));
    }
    // The rattle has its own buffer so that one parameter scales all seven clicks together.
    mixInto(out, gear, 0.0, static_cast<float>(num(p, "gear", 0.3)));
    return out;
}

} // namespace assetgen
