/*
 * Checks what parseCommandLine makes of an argument list, how shownArgument prints an argument
 * back, and what toJsonLine writes for a run. The parser tests pass the arguments without a
 * program name and read the two halves of the result: error, which is empty on success, and
 * options. Refusals are compared with the whole message, so a reworded message has to be changed
 * here as well. The tests share no state and can run in any order.
 */
#include "app/CommandLine.h"
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace strike::test {
namespace {

TEST(CommandLine, UnderstandsEveryOption) {
    // The list mixes both spellings of a valued option, "--seed=7" and "--level" followed by "3".
    // Weapon 0 is valid because weapons are indexed from 0, while levels are numbered from 1.
    auto r = parseCommandLine({"--headless", "--profile", "/tmp/p", "--seed=7", "--start-scene", "GamePlay",
                               "--level", "3", "--weapon", "0", "--time-limit", "2.5", "--content", "alt",
                               "--feed-url", "http://127.0.0.1:8080/feed.json",
                               "--thumbnail-base=https://files.example/s/", "--window", "1600x720"});
    // A fatal check: after a refused parse the comparisons below would say nothing about the
    // individual options.
    ASSERT_EQ(r.error, "");
    const CommandLine& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.profileDir, "/tmp/p");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.startScene, "GamePlay");
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.weapon, 0);
    EXPECT_DOUBLE_EQ(*o.timeLimit, 2.5);
    EXPECT_EQ(o.contentDir, "alt");
    EXPECT_EQ(o.feedUrl, "http://127.0.0.1:8080/feed.json");
    EXPECT_EQ(o.thumbnailBase, "https://files.example/s/");
    EXPECT_EQ(o.window.width, 1600);
    EXPECT_EQ(o.window.height, 720);
    // An empty argument list is valid and leaves the window at its default size. The size is
    // copied out because the parse result is a temporary that ends with this statement.
    const WindowSize plain = parseCommandLine({}).options.window;
    EXPECT_EQ(plain.width, 1280);
    EXPECT_EQ(plain.height, 720);
}

TEST(CommandLine, RefusesBadInputWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        // The whole expected message, compared by content with the parser's error string.
        const char* error;
    };
    // Three failures are kept apart: a value missing at the end of the list ("--profile needs a
    // directory"), an empty one after the equals sign ("got nothing"), and an unusable one, which
    // is quoted. A value starting with a dash is still taken as the value, so "--weapon" "-1"
    // complains about the index and not about an unknown option. The window rows 319 and 7681 sit
    // one outside the limits 320 and 7680, and 1e400 is beyond the range of a double.
    const Case cases[] = {
        {{"--level", "0"}, "--level: expected a level number from 1, got '0'"},
        {{"--weapon", "-1"}, "--weapon: expected a non-negative weapon index, got '-1'"},
        {{"--seed", "x"}, "--seed: expected a non-negative integer, got 'x'"},
        {{"--start-scene", "Credits"}, "--start-scene: expected Boot, MainMenu or GamePlay, got 'Credits'"},
        {{"--time-limit", "-1"}, "--time-limit: expected a non-negative number of seconds, got '-1'"},
        {{"--profile"}, "--profile needs a directory"},
        {{"--profile="}, "--profile: expected a directory, got nothing"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--feed-url"}, "--feed-url needs an address"},
        {{"--thumbnail-base="}, "--thumbnail-base: expected an address, got nothing"},
        // Switches take no value: "=no" would otherwise switch them on.
        {{"--headless=no"}, "--headless takes no value, got 'no'"},
        {{"--validate=no"}, "--validate takes no value, got 'no'"},
        {{"--help=1"}, "--help takes no value, got '1'"},
        // Numbers are read whole, in decimal, and finite.
        {{"--time-limit", "0x10"}, "--time-limit: expected a non-negative number of seconds, got '0x10'"},
        {{"--time-limit", "inf"}, "--time-limit: expected a non-negative number of seconds, got 'inf'"},
        {{"--time-limit", "nan"}, "--time-limit: expected a non-negative number of seconds, got 'nan'"},
        {{"--time-limit", "1e400"}, "--time-limit: expected a non-negative number of seconds, got '1e400'"},
        {{"--time-limit", " 5"}, "--time-limit: expected a non-negative number of seconds, got ' 5'"},
        {{"--screenshot-at", "4s"}, "--screenshot-at: expected a non-negative number of seconds, got '4s'"},
        {{"--level", "+3"}, "--level: expected a level number from 1, got '+3'"},
        {{"--level", "99999999999"}, "--level: expected a level number from 1, got '99999999999'"},
        {{"--seed", "-1"}, "--seed: expected a non-negative integer, got '-1'"},
        {{"--level="}, "--level: expected a number, got nothing"},
        // A window size is two whole numbers joined by an x, each within what a screen can show.
        {{"--window", "1600"}, "--window: expected WIDTHxHEIGHT from 320x320 to 7680x7680, got '1600'"},
        {{"--window", "1600x"}, "--window: expected WIDTHxHEIGHT from 320x320 to 7680x7680, got '1600x'"},
        {{"--window", "-1600x720"},
         "--window: expected WIDTHxHEIGHT from 320x320 to 7680x7680, got '-1600x720'"},
        {{"--window", "1600x720x1"},
         "--window: expected WIDTHxHEIGHT from 320x320 to 7680x7680, got '1600x720x1'"},
        {{"--window", "319x720"}, "--window: expected WIDTHxHEIGHT from 320x320 to 7680x7680, got '319x720'"},
        {{"--window", "1600x7681"},
         "--window: expected WIDTHxHEIGHT from 320x320 to 7680x7680, got '1600x7681'"},
        {{"--window"}, "--window needs a size"},
    };
    for (const Case& c : cases) {
        // Names the failing row by its option. front() needs a non-empty list, so a row without
        // arguments cannot be added to this table.
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(parseCommandLine(c.args).error, c.error);
    }
}

TEST(CommandLine, AcceptsStrictNumbersInEveryWrittenForm) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed or
    // floating type would fail here. An exponent counts as decimal: 1e2 is 100, although 0x10 is
    // refused.
    auto r = parseCommandLine(
        {"--time-limit=1e2", "--screenshot-at", "0.25", "--seed", "18446744073709551615", "--level=8"});
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(*r.options.timeLimit, 100.0);
    EXPECT_DOUBLE_EQ(r.options.screenshotAt, 0.25);
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    EXPECT_EQ(r.options.level, 8);
}

TEST(CommandLine, ErrorsShowLongOrControlArgumentsCutAndEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // A backslash is escaped too, as \x5c, so a typed "\x07" cannot be confused with an escaped
    // control byte. The limit is 64 bytes, and the suffix gives the length before the cut. In the
    // last row 63 + 2 + 10 makes 75 bytes; cutting at 64 would separate \xc3 from \xa9, so only
    // the first 63 are kept.
    const Case cases[] = {
        {"plain", "plain"},
        {"bell\a tab\t nl\n del\x7f back\\slash", "bell\\x07 tab\\x09 nl\\x0a del\\x7f back\\x5cslash"},
        {std::string(100000, 'x'), std::string(64, 'x') + "... (100000 bytes)"},
        // The cut never splits a two-byte character.
        {std::string(63, 'x') + "\xc3\xa9" + std::string(10, 'y'), std::string(63, 'x') + "... (75 bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownArgument(c.text), c.shown);

    // Two dashes and 100000 escape characters make the 100002 bytes reported below. If the first
    // 64 bytes are kept and each escape character grows to the four characters \x1b, the shown
    // part is 2 + 62 * 4 = 250 long, so 400 leaves room for the rest of the message.
    const std::string huge = "--" + std::string(100000, '\x1b');
    const std::string error = parseCommandLine({huge}).error;
    EXPECT_LT(error.size(), 400u);
    // A raw escape character in the message could start a terminal control sequence when the error
    // is printed.
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    EXPECT_NE(error.find("(100002 bytes)"), std::string::npos) << error;
}

TEST(CommandLine, AdsFlagForcesTheNetworksFillOrLeavesItToTheContent) {
    struct Case {
        std::vector<std::string> args;
        // No value means the option was absent, which has to stay distinct from false, a forced
        // no-fill.
        std::optional<bool> fill;
        const char* error;
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--ads=fill"}, true, ""},
        {{"--ads=nofill"}, false, ""},
        {{"--ads", "nofill", "--headless"}, false, ""},
        {{"--ads=maybe"}, std::nullopt, "--ads: expected fill or nofill, got 'maybe'"},
        {{"--ads"}, std::nullopt, "--ads needs fill or nofill"},
    };
    for (const Case& c : cases) {
        CommandLineResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error);
        // An empty expected message marks a row that must parse. Options are compared only for
        // those, so the nullopt in the refused rows is a filler.
        if (!*c.error) {
            // The first row has no arguments, so args[0] may be read only after the empty check.
            EXPECT_EQ(r.options.adsFill, c.fill) << (c.args.empty() ? "" : c.args[0]);
        }
    }
}

TEST(RunSummary, IsOneJsonLineWithEveryField) {
    // mission and saved are left untouched, so the null and true expected below are what a fresh
    // summary prints for them.
    RunSummary s;
    s.outcome = RunOutcome::Timeout;
    s.scene = "Boot";
    s.level = 1;
    s.dollars = 500;
    s.gold = 10;
    s.frames = 60;
    s.gameSeconds = 1.0000001;
    s.wallSeconds = 0.02345678;
    std::string line = toJsonLine(s);
    // Rules out a trailing newline as well: whoever prints the line has to end it.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto j = nlohmann::json::parse(line);
    for (const char* key : {"outcome", "scene", "level", "mission", "kills", "headshots", "reward", "dollars",
                            "gold", "game_seconds", "frames", "wall_seconds", "saved"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["outcome"], "timeout");
    EXPECT_TRUE(j["mission"].is_null());
    EXPECT_DOUBLE_EQ(j["game_seconds"].get<double>(), 1.0);    // to the millisecond
    EXPECT_DOUBLE_EQ(j["wall_seconds"].get<double>(), 0.0235); // to a tenth of a millisecond
    EXPECT_EQ(j["saved"], true);
}

} // namespace
} // namespace strike::test
