// The replay driver of every fuzz target (FuzzReplay.h says what it does).
// Usage: REPLAY [--all-valid] INPUT-FILE-OR-FOLDER...

#include "tools/fuzz/FuzzReplay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// C linkage makes this name match the definition in the target linked with the driver.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct ReplayArguments {
    std::vector<fs::path> inputs; // in name order
    bool allValid = false;
    bool ok = true;
};

// Goes through all arguments even after an error, so one run reports each bad folder. The caller
// must check `ok` before using the inputs.
ReplayArguments readArguments(int argc, char** argv) {
    const strike::FuzzReplayReport& report = strike::kFuzzReplayReport;
    ReplayArguments args;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        if (arg == "--all-valid") {
            args.allValid = true;
            continue;
        }
        std::error_code ec;
        // An error here counts as "not a folder", which leaves the report to the read in main.
        if (!fs::is_directory(arg, ec)) {
            args.inputs.push_back(arg); // a file, or a path that fails to read below
            continue;
        }
        for (fs::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) args.inputs.push_back(it->path());
        if (ec) {
            std::cerr << report.name << ": cannot list the folder " << arg << " (" << ec.message() << ")\n";
            args.ok = false;
        }
    }
    if (args.allValid && !report.accepted) {
        std::cerr << report.name
                  << ": --all-valid is not supported, the target does not report what it accepts\n";
        args.ok = false;
    }
    // Folder iteration has no fixed order, so sorting makes runs repeatable. It also mixes files
    // from different arguments, and a file given twice stays in twice.
    std::sort(args.inputs.begin(), args.inputs.end());
    return args;
}

} // namespace

int main(int argc, char** argv) {
    const strike::FuzzReplayReport& report = strike::kFuzzReplayReport;
    const ReplayArguments args = readArguments(argc, argv);
    if (!args.ok) return 1;
    for (const fs::path& input : args.inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << report.name << ": cannot read " << input << "\n";
            return 1;
        }
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The flush matters: if the target aborts, the last line printed names the input that
        // caused it.
        std::cout << "replaying " << input.string() << std::endl;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << report.name << ": " << args.inputs.size() << " input(s)";
    // Read only after the loop, because the target counts up as inputs run.
    const std::size_t accepted = report.accepted ? report.accepted() : 0;
    if (report.accepted) std::cout << ", " << accepted << " " << report.acceptedWords;
    std::cout << ", " << report.cleanWords << std::endl;
    // With 5 inputs of which 4 were accepted, this returns 1. With no inputs, 0 equals 0 and the
    // check passes, so the last return has to catch that case.
    if (args.allValid && accepted != args.inputs.size()) {
        std::cerr << report.name << ": expected every input to be accepted (" << report.acceptedWords
                  << ")\n";
        return 1;
    }
    return args.inputs.empty() ? 1 : 0;
}
