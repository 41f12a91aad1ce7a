// Sound recipes: every kind renders deterministically from its seed, stays finite and inside
// [-1, 1] at the asked peak, and the loops join without a seam.
#include "Generator.h"
#include "Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

// Renders short manifest entries held in the code and checks the samples themselves. The table of
// cases feeds the parameterised test, and the seed test looks up some of the same cases by name.
// Both go through render(), which builds the entry by hand so that a test picks its own seed. The
// loop tests at the end bring their own parameters, chosen so that the joint between the last
// sample and the first can be measured.
struct RecipeCase {
    const char* name;
    const char* params; // a manifest entry without "file"
};

// The names double as test name suffixes, so they must be unique and made of letters and digits.
// The seed test also finds gunshot, footstep, explosion and vocal here by name.
const RecipeCase kCases[] = {
    {"gunshot", R"({"kind": "gunshot", "length": 0.3, "tail_length": 0.2, "hiss": 0.3,
                    "action": [{"type": "clack", "at": 0.1, "hz": 2000}]})"},
    {"mechanism",
     R"({"kind": "mechanism", "events": [{"type": "click"}, {"type": "slide", "at": 0.05, "dur": 0.05},
                    {"type": "spring", "at": 0.1, "dur": 0.05}, {"type": "ping", "at": 0.12, "dur": 0.1},
                    {"type": "thud", "at": 0.2, "dur": 0.05, "hz": 400}, {"type": "rattle", "at": 0.25, "dur": 0.05}]})"},
    {"whoosh", R"({"kind": "whoosh", "length": 0.2})"},
    {"impact", R"({"kind": "impact", "ring": 0.5, "ricochet": 0.4, "grit": 0.3})"},
    {"footstep", R"({"kind": "footstep", "grit": 0.3, "scuff": 0.2, "peak": 0.5})"},
    {"paw", R"({"kind": "paw", "taps": 3})"},
    {"explosion", R"({"kind": "explosion", "length": 0.8})"},
    {"flashbang", R"({"kind": "flashbang", "length": 0.8})"},
    {"bodyfall", R"({"kind": "bodyfall"})"},
    {"vocal",
     R"({"kind": "vocal", "parts": [{"length": 0.15, "f0": [300, 500], "formants": [900, 1700, 2800]},
                 {"at": 0.2, "length": 0.2, "vowel": "a", "to_vowel": "o", "rough": 0.5}]})"},
    {"tones", R"({"kind": "tones", "echo": 0.2, "notes": [{"midi": 72, "wave": "square", "dur": 0.1},
                 {"hz": 900, "to_hz": 1200, "wave": "saw", "at": 0.05, "dur": 0.1}, {"wave": "triangle", "at": 0.1}]})"},
    {"siren", R"({"kind": "siren", "loop": true, "rate": 2, "cycles": 1})"},
    {"layers", R"({"kind": "layers", "layers": [{"kind": "whoosh", "length": 0.1, "peak": 1},
                  {"kind": "tones", "at": 0.05, "level": 0.5, "notes": [{"hz": 1000}]}]})"},
    {"music", R"({"kind": "music", "loop": true, "bpm": 240, "bars": 1, "progression": [0],
                 "tracks": [{"instrument": "kick", "pattern": "x..."}, {"instrument": "bass", "pattern": "x-x-"},
                            {"instrument": "pulse", "pattern": "xxxx"}, {"instrument": "pad", "pattern": "x---"},
                            {"instrument": "hat", "pattern": ".x.x"}, {"instrument": "snare", "pattern": "..x."},
                            {"instrument": "bell", "pattern": "x..."}]})"},
};

// The entry points at `params` instead of copying it, so the JSON must outlive the call; callers
// keep it in a local.
Buffer render(const Json& params, std::uint64_t seed) {
    Entry e;
    e.file = "sounds/test.wav";
    e.kind = str(params, "kind", "");
    e.seed = seed;
    e.sound = true;
    e.params = &params;
    return renderSound(e);
}

class EveryRecipe : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(EveryRecipe, IsDeterministicFiniteAndAtItsPeak) {
    Json params = Json::parse(GetParam().params);
    Buffer a = render(params, 42), b = render(params, 42);
    ASSERT_FALSE(a.empty());
    // Exact equality is meant: state carried over from the first render into the second would show
    // up here.
    EXPECT_EQ(a, b) << "same seed, different samples";
    float peak = 0.f;
    for (float s : a) {
        // The peak below can't catch a NaN, because std::max keeps its first argument when the
        // comparison is false.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
    }
    // Only the outermost "peak" counts: footstep asks for 0.5, while layers expects the default
    // 0.9 although one of its layers sets 1.
    EXPECT_NEAR(peak, num(params, "peak", 0.9), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Recipes, EveryRecipe, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Recipes, TheSeedChangesNoiseBasedSounds) {
    for (const char* name : {"gunshot", "footstep", "explosion", "vocal"}) {
        auto it = std::find_if(std::begin(kCases), std::end(kCases),
                               [&](const RecipeCase& c) { return std::string(c.name) == name; });
        Json params = Json::parse(it->params);
        EXPECT_NE(render(params, 1), render(params, 2)) << name;
    }
}

TEST(Recipes, UnknownKindsAndEventTypesAreErrors) {
    // An unknown kind is a null lookup, but an unknown event type inside a known kind shows only
    // when the sound is rendered.
    EXPECT_EQ(findSoundRecipe("kazoo"), nullptr);
    Json bad = Json::parse(R"({"kind": "mechanism", "events": [{"type": "honk"}]})");
    EXPECT_THROW(render(bad, 1), std::runtime_error);
}

// A loop is exactly its bars long, and a note that rings past the end comes back at the start.
TEST(Music, LoopLengthIsExactAndTailsWrapToTheStart) {
    // With the bar taken as sixteen equal steps of 0.125 s, the only kick starts at 1.875 s and
    // has 0.125 s left before the loop ends. Reverb is off so that nothing but the kick's own tail
    // can reach the start.
    Json params =
        Json::parse(R"({"kind": "music", "loop": true, "bpm": 120, "bars": 1, "progression": [0], "reverb": 0,
                                  "tracks": [{"instrument": "kick", "pattern": "...............X"}]})");
    Buffer loop = render(params, 3);
    ASSERT_EQ(loop.size(), samplesFor(2.0)); // one 4/4 bar at 120 bpm
    float headStart = 0.f, middle = 0.f;
    for (std::size_t i = 0; i < samplesFor(0.05); ++i)
        headStart = std::max(headStart, std::abs(loop[i]));
    // This window begins 0.625 s after the kick, counted across the joint, by which time its tail
    // must have died away.
    for (std::size_t i = samplesFor(0.5); i < samplesFor(1.0); ++i)
        middle = std::max(middle, std::abs(loop[i]));
    EXPECT_GT(headStart, 0.1f) << "the last step's kick should ring on into the loop's start";
    EXPECT_LT(middle, 0.01f) << "nothing plays in the middle of the bar";
}

TEST(Siren, LoopJoinsWithoutAJump) {
    Json params = Json::parse(
        R"({"kind": "siren", "loop": true, "rate": 0.7, "cycles": 2, "low_hz": 610, "high_hz": 1130})");
    Buffer b = render(params, 1);
    float largestStep = 0.f;
    for (std::size_t i = 1; i < b.size(); ++i)
        largestStep = std::max(largestStep, std::abs(b[i] - b[i - 1]));
    // Played in a loop, the last sample is followed by the first, so that step may be no larger
    // than the steps within the sound, give or take 5 percent. Measuring against the sound's own
    // largest step keeps the limit independent of its loudness.
    EXPECT_LE(std::abs(b.front() - b.back()), largestStep * 1.05f);
}

} // namespace
} // namespace assetgen
