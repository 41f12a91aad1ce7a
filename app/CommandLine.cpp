#include "app/CommandLine.h"

#include <charconv>

namespace strike {

namespace {

template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0.0;
    } catch (...) {
        return false;
    }
}

} // namespace

const char* commandLineUsage() {
    return "usage: strikeops [options]\n"
           "  --headless               no window, no sound device; fixed time step\n"
           "  --profile DIR            profile directory (default: the per-user data folder)\n"
           "  --seed N                 seed of the game's random numbers\n"
           "  --start-scene NAME       Boot (default), MainMenu or GamePlay\n"
           "  --level N --weapon N     store the selected level / weapon before the first scene\n"
           "  --autoplay[=MODE]        a bot plays through the player's controls; MODE mission (default,\n"
           "                           plays to the end) or passive (never fires); starts in GamePlay\n"
           "                           unless --start-scene is given\n"
           "  --time-limit S           stop after S seconds of game time\n"
           "  --content DIR            load content from DIR instead of assets/\n"
           "  --screenshot FILE        save a PNG of the window at game time --screenshot-at S (default 0)\n"
           "  --screenshot-at S        when to take that screenshot, in seconds of game time\n"
           "  --validate               check the content files and exit\n"
           "  --help                   this text\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto takeValue = [&](const char* what) -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                r.error = arg + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        auto bad = [&](const char* expected) {
            r.error = arg + ": expected " + expected + ", got '" + value + "'";
            return r;
        };
        if (arg == "--headless") o.headless = true;
        else if (arg == "--autoplay") {
            // The mode only comes inline: "--autoplay passive" would swallow the next option.
            if (!inlineValue) value = "mission";
            std::optional<AutoplayMode> mode = parseAutoplayMode(value);
            if (!mode) return bad("mission or passive");
            o.autoplay = mode;
        }
        else if (arg == "--validate") o.validate = true;
        else if (arg == "--screenshot") {
            if (!takeValue("a file name")) return r;
            o.screenshotFile = value;
        } else if (arg == "--screenshot-at") {
            if (!takeValue("seconds")) return r;
            if (!parseSeconds(value, o.screenshotAt)) return bad("a non-negative number of seconds");
        }
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--profile") {
            if (!takeValue("a directory")) return r;
            o.profileDir = value;
        } else if (arg == "--content") {
            if (!takeValue("a directory")) return r;
            o.contentDir = value;
        } else if (arg == "--seed") {
            if (!takeValue("a number")) return r;
            if (!parseNumber(value, o.seed)) return bad("a non-negative integer");
        } else if (arg == "--start-scene") {
            if (!takeValue("a scene name")) return r;
            if (value != "Boot" && value != "MainMenu" && value != "GamePlay") return bad("Boot, MainMenu or GamePlay");
            o.startScene = value;
            o.startSceneGiven = true;
        } else if (arg == "--level" || arg == "--weapon") {
            if (!takeValue("a number")) return r;
            int n = 0;
            bool isLevel = arg == "--level";
            if (!parseNumber(value, n) || n < (isLevel ? 1 : 0))
                return bad(isLevel ? "a level number from 1" : "a non-negative weapon index");
            (isLevel ? o.level : o.weapon) = n;
        } else if (arg == "--time-limit") {
            if (!takeValue("seconds")) return r;
            double s = 0;
            if (!parseSeconds(value, s)) return bad("a non-negative number of seconds");
            o.timeLimit = s;
        } else {
            r.error = "unknown option '" + arg + "'";
            return r;
        }
    }
    return r;
}

} // namespace strike
