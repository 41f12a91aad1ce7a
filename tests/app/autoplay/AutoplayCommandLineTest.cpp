/*
 * Checks how parseCommandLine turns --autoplay into an optional mode, and that it records whether
 * a start scene was asked for. The mode can only be attached with an equals sign; the bare option
 * means mission.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

TEST(AutoplayCommandLine, ReadsTheModeAndDefaultsToMission) {
    struct Case {
        std::vector<std::string> args;
        // Empty when the option is absent, so no autoplay differs from the default mode.
        std::optional<AutoplayMode> mode;
        const char* error;
    };
    // "--autoplay" and "--autoplay=" are not the same: the first selects mission, the second is
    // refused as an empty mode name.
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--autoplay"}, AutoplayMode::Mission, ""},
        {{"--autoplay=mission"}, AutoplayMode::Mission, ""},
        {{"--autoplay=passive", "--level", "2"}, AutoplayMode::Passive, ""},
        {{"--autoplay=casual"}, AutoplayMode::Casual, ""},
        {{"--autoplay=campaign"}, AutoplayMode::Campaign, ""},
        {{"--autoplay=fly"},
         std::nullopt,
         "--autoplay: expected mission, casual, passive or campaign, got 'fly'"},
        {{"--autoplay="}, std::nullopt, "--autoplay: expected mission, casual, passive or campaign, got ''"},
    };
    for (const Case& c : cases) {
        CommandLineResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << c.args.size();
        // A refused parse is judged by its message alone; its mode is not compared.
        if (r.error.empty()) {
            EXPECT_EQ(r.options.autoplay, c.mode);
        }
    }
}

TEST(AutoplayCommandLine, TakesNoSeparateModeArgument) {
    // "--autoplay passive" is the option and then a stray word, never a mode.
    EXPECT_EQ(parseCommandLine({"--autoplay", "passive"}).error, "unknown option 'passive'");
}

TEST(AutoplayCommandLine, NotesAnExplicitStartScene) {
    EXPECT_FALSE(parseCommandLine({"--autoplay"}).options.startSceneGiven);
    EXPECT_TRUE(parseCommandLine({"--autoplay", "--start-scene", "Boot"}).options.startSceneGiven);
}

} // namespace
} // namespace strike::test
