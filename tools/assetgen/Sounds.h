#pragma once
// Sound recipes: each turns one manifest entry's parameters into mono samples at kRate.
// A recipe reads only its entry and the seeded Rng, so its output depends on nothing else.

#include "Dsp.h"
#include "JsonFields.h"

#include <string_view>

namespace assetgen {

using SoundRecipe = Buffer (*)(const Json& params, Rng& rng);

// Weapons and mechanics (Sfx.cpp).
Buffer gunshot(const Json& p, Rng& rng);   // muzzle blast: crack, body, thump, echo, optional action
Buffer mechanism(const Json& p, Rng& rng); // timed clicks, clacks, slides, springs, pings, rattles
Buffer whoosh(const Json& p, Rng& rng);    // swept band of noise (throws, swings)
Buffer impact(const Json& p, Rng& rng);    // bullet hits on surfaces and bodies

// Bodies and world (Foley.cpp).
Buffer footstep(const Json& p, Rng& rng);  // heel and toe thumps, optional grit
Buffer paw(const Json& p, Rng& rng);       // light dog paw taps with claw clicks
Buffer explosion(const Json& p, Rng& rng); // blast, falling rumble, debris
Buffer flashbang(const Json& p, Rng& rng); // bright bang and a long ear ring
Buffer bodyfall(const Json& p, Rng& rng);  // two thuds and a gear rattle

// Voices (Vocal.cpp).
Buffer vocal(const Json& p, Rng& rng);  // formant voice parts: grunts, death cries, barks, growls
Buffer speech(const Json& p, Rng& rng); // a spoken line through the speech synthesizer and a radio

// Tones and music (Music.cpp).
Buffer tones(const Json& p, Rng& rng);     // timed notes: ticks, beeps, jingles
Buffer siren(const Json& p, Rng& rng);     // looping alarm sweep
Buffer musicLoop(const Json& p, Rng& rng); // seamless bar loop: kick, bass, pulse, pad, hi-hat

// The recipe for a manifest `kind`, or nullptr.
SoundRecipe findSoundRecipe(std::string_view kind);

// Whether the speech synthesizer can be run on this machine (checked once).
bool speechSynthAvailable();

// Shared parts used by several recipes.
// Noise through a band, with an envelope, `seconds` long.
Buffer noiseBand(Rng& rng, float seconds, float lowHz, float highHz, float attack, float tau);
// A decaying sine that glides from `startHz` toward `endHz` with time constant `glide`.
Buffer sineDrop(float seconds, float startHz, float endHz, float glide, float attack, float tau);
// One metallic click: a short excitation ringing through three resonances around `hz`.
Buffer metalClick(Rng& rng, float hz, float ring, float q);

} // namespace assetgen
