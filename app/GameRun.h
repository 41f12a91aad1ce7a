#pragma once
// GameRun: one run of the game from the command line to the summary line printed at exit.

#include "app/CommandLine.h"
#include "app/GameWindow.h"

#include <optional>
#include <string>

namespace strike {

enum class RunOutcome { Complete, GameOver, Quit, Timeout };

struct RunSummary {
    RunOutcome outcome = RunOutcome::Quit;
    std::string scene;
    int level = 0;
    std::string mission; // empty until a mission is known
    int kills = 0;
    int headshots = 0;
    int reward = 0;
    int dollars = 0;
    int gold = 0;
    double gameSeconds = 0;
    unsigned long long frames = 0;
    double wallSeconds = 0;
    bool saved = true; // false when some of the run's changes to the profile were not saved
    // Campaign runs only: missions won this run, and the weapons the profile owns at the end.
    std::optional<int> levelsCompleted;
    std::optional<int> weaponsOwned;
};

// Process exit codes: the run did what it was asked; the content is invalid, the profile could
// not be used or a requested screenshot was not saved; the command line was not understood.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// One JSON object on one line.
std::string toJsonLine(const RunSummary& summary);

// Runs the game as the options say, in a window from `openWindow` unless headless (without an
// opener a windowed request runs the headless demo); returns the process exit code. On invalid
// content or a --level beyond the content's levels it says why and does not start; every run
// that starts prints the summary line.
int runGame(const CommandLine& options, const GameWindowOpener& openWindow = {});

// Checks every content file; prints one line per problem and returns 0 when there is none.
int validateContentFiles(const CommandLine& options);

} // namespace strike
