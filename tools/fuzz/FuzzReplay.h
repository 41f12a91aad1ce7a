#pragma once
// Replaying fuzz targets without libFuzzer, for any compiler: one driver (tools/fuzz/ReplayMain.cpp)
// runs each input file, or each file of an input folder, through LLVMFuzzerTestOneInput in name
// order. A target that finds a fault aborts; the driver fails when there is no input, when one
// cannot be read and, with --all-valid, when the target did not accept every input. Each replay
// program links the driver, its target and one definition of kFuzzReplayReport.

#include <cstddef>

namespace strike {

// How the driver speaks of one target.
struct FuzzReplayReport {
    const char* name;       // starts every line: "content fuzz replay"
    const char* cleanWords; // ends the closing line: "no crash"
    // How many of the inputs run so far the target accepted and used, and the words for them in the
    // closing line ("valid and played"). Null when the target does not tell: --all-valid is then
    // refused.
    std::size_t (*accepted)() = nullptr;
    const char* acceptedWords = nullptr;
};

extern const FuzzReplayReport kFuzzReplayReport;

} // namespace strike
