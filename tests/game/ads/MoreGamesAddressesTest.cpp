// The overlay's addresses: the shipped content's, replaced by the command line's, and a refused
// override turning the overlay off with one log line before any connection.

#include "scenes/menu/MoreGamesAddresses.h"

#include "platform/core/Log.h"
#include "scenes/content/ContentDirectory.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

struct OverridesReset {
    ~OverridesReset() { setMoreGamesOverrides(std::nullopt, std::nullopt); }
};

TEST(MoreGamesAddresses, TheContentsAddressesStandUnlessTheCommandLineReplacesThem) {
    OverridesReset reset;
    Log::setEcho(false);
    Log::clear();
    const auto dir = defaultContentDirectory();
    setMoreGamesOverrides(std::nullopt, std::nullopt);
    MoreGamesAddresses shipped = moreGamesAddresses(dir);
    EXPECT_EQ(shipped.feedUrl, "https://games.strikeops.io/more-games/feed.json");
    EXPECT_EQ(shipped.thumbnailBase, "https://files.strikeops.io/s/");

    setMoreGamesOverrides("http://127.0.0.1:8123/feed.json", std::nullopt);
    EXPECT_EQ(moreGamesAddresses(dir).feedUrl, "http://127.0.0.1:8123/feed.json");
    EXPECT_EQ(moreGamesAddresses(dir).thumbnailBase, shipped.thumbnailBase);

    setMoreGamesOverrides("http://127.0.0.1:8123/feed.json", "http://127.0.0.1:8123/s/");
    EXPECT_EQ(moreGamesAddresses("/no/such/content").thumbnailBase, "http://127.0.0.1:8123/s/");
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
        MoreGamesAddresses addresses = moreGamesAddresses(defaultContentDirectory());
        EXPECT_EQ(addresses.feedUrl, "") << c.line;
        ASSERT_EQ(Log::lines().size(), 1u) << c.line;
        EXPECT_EQ(Log::lines()[0].text, c.line);
    }
}

} // namespace
} // namespace strike::test
