// The overlay's addresses: the shipped content's, replaced by the command line's, and a refused
// override turning the overlay off with one log line before any connection.

#include "scenes/menu/MoreGamesAddresses.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Overrides are process-wide state: setMoreGamesOverrides stores them and moreGamesAddresses
// combines them with the content's record into the addresses the overlay uses. Each test sets a
// pair, asks for the result and checks it together with the log. An OverridesReset at the top of
// each test keeps one test's overrides from reaching the next.
struct OverridesReset {
    // As a destructor it also runs when a failed ASSERT returns early from the test.
    ~OverridesReset() { setMoreGamesOverrides(std::nullopt, std::nullopt); }
};

TEST(MoreGamesAddresses, TheContentsAddressesStandUnlessTheCommandLineReplacesThem) {
    OverridesReset reset;
    Log::setEcho(false);
    Log::clear();
    const CrossPromotionRecord content{"https://games.example/feed.json", "https://files.example/s/"};
    struct Case {
        std::optional<std::string> feed, base;
        MoreGamesAddresses expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {"https://games.example/feed.json", "https://files.example/s/"}},
        {"http://127.0.0.1:8123/feed.json",
         std::nullopt,
         {"http://127.0.0.1:8123/feed.json", "https://files.example/s/"}},
        {std::nullopt, "http://[::1]:8123/s/", {"https://games.example/feed.json", "http://[::1]:8123/s/"}},
        {"https://other.example/f.json",
         "https://other.example/s/",
         {"https://other.example/f.json", "https://other.example/s/"}},
    };
    for (const Case& c : cases) {
        // Both values are passed each time, so a nullopt also clears what the previous case had
        // set.
        setMoreGamesOverrides(c.feed, c.base);
        MoreGamesAddresses a = moreGamesAddresses(content);
        EXPECT_EQ(a.feedUrl, c.expected.feedUrl);
        EXPECT_EQ(a.thumbnailBase, c.expected.thumbnailBase);
    }
    // The log is not cleared inside the loop, so this covers all four cases at once.
    EXPECT_TRUE(Log::lines().empty());
}

TEST(MoreGamesAddresses, ARefusedOverrideTurnsTheOverlayOffWithOneLine) {
    OverridesReset reset;
    struct Case {
        std::optional<std::string> feed, base;
        std::string line;
    };
    const Case cases[] = {
        {"file:///etc/passwd", std::nullopt,
         "strikeops: --feed-url refused 'file:///etc/passwd' (only https, or http to this machine); the "
         "more-games "
         "overlay is off this run"},
        {"http://10.1.2.3/feed.json", std::nullopt,
         "strikeops: --feed-url refused 'http://10.1.2.3/feed.json' (only https, or http to this machine); "
         "the "
         "more-games overlay is off this run"},
        {std::nullopt, "https://files.example/s",
         "strikeops: --thumbnail-base refused 'https://files.example/s' (expected an address ending in '/'); "
         "the "
         "more-games overlay is off this run"},
    };
    for (const Case& c : cases) {
        Log::setEcho(false);
        Log::clear();
        setMoreGamesOverrides(c.feed, c.base);
        MoreGamesAddresses addresses =
            moreGamesAddresses({"https://games.example/feed.json", "https://files.example/s/"});
        // A refusal does not fall back to the content's feed address, even when the refused
        // override is the thumbnail base and the feed was fine.
        EXPECT_EQ(addresses.feedUrl, "") << c.line;
        ASSERT_EQ(Log::lines().size(), 1u) << c.line;
        EXPECT_EQ(Log::lines()[0].text, c.line);
    }
}

} // namespace
} // namespace strike::test
