/*
 * Turns the argument list into a CommandLine, or into one error text. parseCommandLine walks the
 * list once: it splits off an inline value, finds the option by name and stores what the strict
 * helpers for numbers, seconds and sizes accept. The first error ends the walk, so callers must
 * look at error before using options, which may be partly filled by then. Arguments enter error
 * messages only through shownArgument.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace strike {

namespace {

// Whole text only: no sign, spaces or trailing characters that from_chars would not read.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus for signed types, so callers with an int check the range
    // themselves. It also stores what it read before the end is compared: "12x" leaves 12 in out
    // and still returns false.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Decimal seconds such as 2.5 or 1e3: no hexadecimal, no infinity or NaN, nothing negative.
bool parseSeconds(const std::string& text, double& out) {
    double value = 0.0;
    // from_chars reads "inf" and "nan" as doubles, hence the isfinite test. "0x10" fails earlier,
    // since reading stops at the x after the 0. out is written only once every check has passed.
    if (!parseNumber(text, value) || !std::isfinite(value) || value < 0.0) return false;
    out = value;
    return true;
}

// WIDTHxHEIGHT, each a whole number from WindowSize::kMin to kMax.
bool parseWindowSize(const std::string& text, WindowSize& out) {
    // Splitting at the first x turns "1600x720" into 1600 and 720. In "1600x720x2" the second part
    // is "720x2", which parseNumber refuses for its trailing characters, and "x720" fails on its
    // empty width.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    WindowSize size;
    if (!parseNumber(text.substr(0, x), size.width) || !parseNumber(text.substr(x + 1), size.height))
        return false;
    for (const int side : {size.width, size.height})
        if (side < WindowSize::kMin || side > WindowSize::kMax) return false;
    out = size;
    return true;
}

} // namespace

std::string shownArgument(std::string_view text) {
    constexpr std::size_t kShownBytes = 64;
    // The limit counts bytes of the input. The result can be longer, because an escaped byte takes
    // four characters and the size note comes on top.
    std::size_t shown = std::min(text.size(), kShownBytes);
    // Never cut a UTF-8 sequence in two.
    if (shown < text.size())
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xc0) == 0x80)
            --shown;
    // Continuation bytes have the form 10xxxxxx. With 63 ASCII bytes followed by a two-byte
    // character and more text, the byte at 64 is a continuation, so the cut moves back to 63 and
    // the character is left out whole.
    std::string out;
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : text.substr(0, shown)) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a newline shown as \x0a cannot be confused with an
        // argument that contains those four characters, which shows as \x5cx0a.
        if (c < 0x20 || c == 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += ch;
        }
    }
    // The size given is that of the whole argument, not of the part shown.
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// The adjacent literals form one static string, so the caller has nothing to free. Option names,
// defaults and limits are written out by hand here, so a change to the parser or to WindowSize
// needs the same change in this text.
const char* commandLineUsage() {
    return "usage: strikeops [options]\n"
           "  --headless               no window, no sound device; fixed time step\n"
           "  --profile DIR            profile directory (default: the per-user data folder)\n"
           "  --seed N                 seed of the game's random numbers\n"
           "  --start-scene NAME       Boot (default), MainMenu or GamePlay\n"
           "  --level N --weapon N     store the selected level / weapon before the first scene\n"
           "  --autoplay[=MODE]        a bot plays through the player's controls; MODE mission (default,\n"
           "                           plays to the end), casual (plays like a new player: hip fire,\n"
           "                           slow to react), passive (never fires) or campaign (levels 1-8\n"
           "                           in a row, shopping between them); without --start-scene it\n"
           "                           starts at the boot scene, goes through the menus into the\n"
           "                           mission and back to the main menu\n"
           "  --ads=fill|nofill        whether the simulated advertising network has videos this run\n"
           "  --feed-url URL           the more-games feed's address this run (https, or http to 127.0.0.1)\n"
           "  --thumbnail-base URL     the more-games thumbnails' folder this run, ending in '/'\n"
           "  --time-limit S           stop after S seconds of game time\n"
           "  --content DIR            load content from DIR instead of assets/\n"
           "  --screenshot FILE        save a PNG of the window at game time --screenshot-at S (default 0)\n"
           "  --screenshot-at S        when to take that screenshot, in seconds of game time\n"
           "  --window WxH             the window's size in screen units (default 1280x720; 320 to 7680\n"
           "                           each way), e.g. 1600x720 for a 20:9 phone's shape\n"
           "  --validate               check the content files and exit\n"
           "  --help                   this text\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    // Reading starts at element 0, so args must not include the program's name. An option given
    // twice keeps its last value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Only the first equals sign splits, so "--profile=a=b" gives the value "a=b". Arguments
        // without the two leading dashes stay whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Uses the inline value if there is one, otherwise the next argument, moving the loop's
        // own index so that argument is not read again as an option. An empty value is an error in
        // both forms.
        auto takeValue = [&](const char* what) -> bool {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    r.error = shownArgument(arg) + " needs " + what;
                    return false;
                }
                value = args[++i];
            }
            if (value.empty()) r.error = shownArgument(arg) + ": expected " + what + ", got nothing";
            return !value.empty();
        };
        // Sets the error and returns a copy of the result, so a branch can report and leave in one
        // statement.
        auto bad = [&](const char* expected) {
            r.error = shownArgument(arg) + ": expected " + expected + ", got '" + shownArgument(value) + "'";
            return r;
        };
        // A switch is on by being there: "--headless=no" would read as on, so it is refused.
        auto isFlag = [&](const char* name) {
            // Returns true even when it refuses a value, because the name did match. The error it
            // set is caught by the check at the end of the loop body.
            if (arg != name) return false;
            if (inlineValue)
                r.error = shownArgument(arg) + " takes no value, got '" + shownArgument(value) + "'";
            return true;
        };
        if (isFlag("--headless"))
            o.headless = true;
        else if (arg == "--autoplay") {
            // The mode only comes inline: "--autoplay passive" would swallow the next option.
            if (!inlineValue) value = "mission";
            std::optional<AutoplayMode> mode = parseAutoplayMode(value);
            if (!mode) return bad("mission, casual, passive or campaign");
            o.autoplay = mode;
        } else if (isFlag("--validate"))
            o.validate = true;
        else if (arg == "--ads") {
            if (!takeValue("fill or nofill")) return r;
            if (value != "fill" && value != "nofill") return bad("fill or nofill");
            // The optional is filled for "nofill" as well: false means no videos, while an empty
            // optional means the option was not given.
            o.adsFill = value == "fill";
        } else if (arg == "--feed-url" || arg == "--thumbnail-base") {
            if (!takeValue("an address")) return r;
            (arg == "--feed-url" ? o.feedUrl : o.thumbnailBase) = value;
        } else if (arg == "--screenshot") {
            if (!takeValue("a file name")) return r;
            o.screenshotFile = value;
        } else if (arg == "--screenshot-at") {
            if (!takeValue("seconds")) return r;
            if (!parseSeconds(value, o.screenshotAt)) return bad("a non-negative number of seconds");
        } else if (arg == "--window") {
            if (!takeValue("a size")) return r;
            // The sizes in this message are literals and must follow WindowSize::kMin and kMax if
            // those change.
            if (!parseWindowSize(value, o.window)) return bad("WIDTHxHEIGHT from 320x320 to 7680x7680");
        } else if (isFlag("--help") || isFlag("-h"))
            o.help = true;
        else if (arg == "--profile") {
            if (!takeValue("a directory")) return r;
            o.profileDir = value;
        } else if (arg == "--content") {
            if (!takeValue("a directory")) return r;
            o.contentDir = value;
        } else if (arg == "--seed") {
            if (!takeValue("a number")) return r;
            // The seed is unsigned, so from_chars refuses "-1" instead of wrapping it to a huge
            // number.
            if (!parseNumber(value, o.seed)) return bad("a non-negative integer");
        } else if (arg == "--start-scene") {
            if (!takeValue("a scene name")) return r;
            if (value != "Boot" && value != "MainMenu" && value != "GamePlay")
                return bad("Boot, MainMenu or GamePlay");
            o.startScene = value;
            // Lets later code tell an explicit "--start-scene Boot" from the default, which has
            // the same name.
            o.startSceneGiven = true;
        } else if (arg == "--level" || arg == "--weapon") {
            if (!takeValue("a number")) return r;
            int n = 0;
            bool isLevel = arg == "--level";
            // Levels count from 1 and weapons from 0, so "--weapon 0" is accepted and "--level 0"
            // is refused.
            if (!parseNumber(value, n) || n < (isLevel ? 1 : 0))
                return bad(isLevel ? "a level number from 1" : "a non-negative weapon index");
            (isLevel ? o.level : o.weapon) = n;
        } else if (arg == "--time-limit") {
            if (!takeValue("seconds")) return r;
            double s = 0;
            if (!parseSeconds(value, s)) return bad("a non-negative number of seconds");
            o.timeLimit = s;
        } else {
            r.error = "unknown option '" + shownArgument(arg) + "'";
            return r;
        }
        // Catches errors from branches that did not return themselves, namely the switches given a
        // value.
        if (!r.error.empty()) return r;
    }
    return r;
}

} // namespace strike
