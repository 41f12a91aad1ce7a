// Runs inputs through the content fuzzer's target without libFuzzer, for any compiler: each
// argument is an input file or a folder of them. Used to replay the seed corpus and the inputs
// kept from past findings.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace strike {
std::size_t contentFuzzInputsPlayed();
}

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    bool allValid = false;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        if (arg == "--all-valid") {
            allValid = true;
            continue;
        }
        if (fs::is_directory(arg)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << "content fuzz replay: cannot read " << input << "\n";
            return 1;
        }
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::cout << "replaying " << input.string() << std::endl;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    const std::size_t played = strike::contentFuzzInputsPlayed();
    std::cout << "content fuzz replay: " << inputs.size() << " input(s), " << played
              << " valid and played, no crash" << std::endl;
    if (allValid && played != inputs.size()) {
        std::cerr << "content fuzz replay: expected every input to validate and be played\n";
        return 1;
    }
    return inputs.empty() ? 1 : 0;
}
