#pragma once
// The strikeops command line.

#include "app/autoplay/AutoplayMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

// The window's size in screen units.
struct WindowSize {
    int width = 1280;
    int height = 720;
    // The sizes --window accepts, along each side.
    static constexpr int kMin = 320;
    static constexpr int kMax = 7680;
};

struct CommandLine {
    bool headless = false;
    std::optional<std::string> profileDir;
    std::uint64_t seed = 1;
    std::string startScene = "Boot";
    bool startSceneGiven = false; // --start-scene was on the command line
    std::optional<int> level;
    std::optional<int> weapon;
    std::optional<double> timeLimit; // seconds of game time
    std::optional<std::string> contentDir;
    std::optional<std::string> screenshotFile;
    double screenshotAt = 0.0; // seconds of game time
    bool validate = false;
    // --autoplay[=mission|passive|casual|campaign]: a bot plays through the player's controls;
    // without --start-scene (and always in a campaign) from the boot scene through the menus.
    std::optional<AutoplayMode> autoplay;
    // --ads=fill|nofill: whether the simulated advertising network has videos (default: ads.json).
    std::optional<bool> adsFill;
    // --feed-url URL / --thumbnail-base URL: the more-games overlay's addresses for this run
    // (checked when the run starts; see MoreGamesAddresses).
    std::optional<std::string> feedUrl;
    std::optional<std::string> thumbnailBase;
    // --window WxH: the window's size (a 20:9 phone's shape is 1600x720, for example).
    WindowSize window;
    bool help = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error; // empty when the command line was understood
};

// Numbers are read whole and strictly; switches refuse a value; a bad command line gives one
// error naming the option and what it expected.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// An argument as error messages show it: control bytes escaped as \xNN, cut after 64 bytes.
std::string shownArgument(std::string_view text);
const char* commandLineUsage();

} // namespace strike
