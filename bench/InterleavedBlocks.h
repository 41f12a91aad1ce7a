#pragma once
// Both sides of a pair in one run, in alternating blocks of frames, so they meet the same spells
// of the machine's speed: a block is short against a spell and long enough that the cache each
// side starts with (the other side's leftovers) costs little. An iteration is one block of each
// side; its manual time is ours per frame. Counters: bare_us (bare per frame) and ours_over_bare
// (the ratio of the two sums).

#include <benchmark/benchmark.h>

#include <chrono>

namespace strike::bench {

struct InterleavedSeconds {
    double ours = 0.0, bare = 0.0; // per frame
    double frames = 0.0;           // of each side
};

// `oursBlock()` and `bareBlock()` each run `blockFrames` frames of their side.
template <class OursBlock, class BareBlock>
InterleavedSeconds runInterleavedBlocks(benchmark::State& state, int blockFrames, OursBlock&& oursBlock,
                                        BareBlock&& bareBlock) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        oursBlock();
        const Clock::time_point middle = Clock::now();
        bareBlock();
        const Clock::time_point end = Clock::now();
        const double ours = std::chrono::duration<double>(middle - start).count();
        oursSeconds += ours;
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(ours / blockFrames);
    }
    InterleavedSeconds result;
    result.frames = static_cast<double>(state.iterations()) * blockFrames;
    if (result.frames <= 0.0) return result;
    result.ours = oursSeconds / result.frames;
    result.bare = bareSeconds / result.frames;
    state.counters["bare_us"] = result.bare * 1e6;
    state.counters["ours_over_bare"] = bareSeconds > 0.0 ? oursSeconds / bareSeconds : 0.0;
    return result;
}

} // namespace strike::bench
