// strikeops: the game's executable.

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/window/SdlGameWindow.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    strike::CommandLineResult parsed = strike::parseCommandLine(args);
    // Errors win over help: here usage goes to stderr with kExitUsage, while requested help goes
    // to stdout with kExitOk.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "strikeops: %s\n%s", parsed.error.c_str(), strike::commandLineUsage());
        return strike::kExitUsage;
    }
    if (parsed.options.help) {
        std::printf("%s", strike::commandLineUsage());
        return strike::kExitOk;
    }
    if (parsed.options.validate) return strike::validateContentFiles(parsed.options);
    const strike::WindowSize size = parsed.options.window;
    // runGame receives a factory, not an open window, so a failed open reaches it as null with the
    // reason in error.
    return strike::runGame(parsed.options, [size](std::string& error) {
        return strike::SdlGameWindow::open(error, size.width, size.height);
    });
}
