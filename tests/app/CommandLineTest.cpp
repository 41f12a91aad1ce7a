#include "app/CommandLine.h"
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace strike::test {
namespace {

TEST(CommandLine, UnderstandsEveryOption) {
    auto r = parseCommandLine({"--headless", "--profile", "/tmp/p", "--seed=7", "--start-scene", "GamePlay", "--level",
                               "3", "--weapon", "0", "--time-limit", "2.5", "--content", "alt"});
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
}

TEST(CommandLine, RefusesBadInputWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--level", "0"}, "--level: expected a level number from 1, got '0'"},
        {{"--weapon", "-1"}, "--weapon: expected a non-negative weapon index, got '-1'"},
        {{"--seed", "x"}, "--seed: expected a non-negative integer, got 'x'"},
        {{"--start-scene", "Credits"}, "--start-scene: expected Boot, MainMenu or GamePlay, got 'Credits'"},
        {{"--time-limit", "-1"}, "--time-limit: expected a non-negative number of seconds, got '-1'"},
        {{"--profile"}, "--profile needs a directory"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}

TEST(RunSummary, IsOneJsonLineWithEveryField) {
    RunSummary s;
    s.outcome = RunOutcome::Timeout;
    s.scene = "Boot";
    s.level = 1;
    s.dollars = 500;
    s.gold = 10;
    s.frames = 60;
    s.gameSeconds = 1.0000001;
    std::string line = toJsonLine(s);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto j = nlohmann::json::parse(line);
    for (const char* key : {"outcome", "scene", "level", "mission", "kills", "headshots", "reward", "dollars", "gold",
                            "game_seconds", "frames", "wall_seconds"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["outcome"], "timeout");
    EXPECT_TRUE(j["mission"].is_null());
    EXPECT_DOUBLE_EQ(j["game_seconds"].get<double>(), 1.0);
}

} // namespace
} // namespace strike::test
