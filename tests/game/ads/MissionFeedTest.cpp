// Reading the feed: records keep their six keys, a record with a missing or mistyped key is
// dropped with one log line naming it and the others are kept, and text that is not a JSON array
// gives nothing with one log line.

#include "ads/MissionFeed.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Feeds literal text straight to readMissionFeed, with no server or engine, and checks both the
// returned optional and the log. A readable array gives a value holding its valid records in array
// order, while text of another kind gives no value at all. The log is shared by the whole process,
// so it is cleared before each call to make the line counts belong to that call.
TEST(MissionFeed, ReadsEverySixKeyRecordInArrayOrderIgnoringOtherKeys) {
    Log::setEcho(false);
    Log::clear();
    auto records = readMissionFeed(R"([
        {"name": "Beta", "status": "new", "bundle_id": "com.example.beta", "thumbnail_id": "b1",
         "game_link": "https://store.example/beta", "index": 1, "rating": 5},
        {"name": "Alpha", "status": "", "bundle_id": "com.example.alpha", "thumbnail_id": "a1",
         "game_link": "https://store.example/alpha", "index": -2147483648}])");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2u);
    // The whole record is compared, so a key read into the wrong field would fail here. The extra
    // "rating" key leaves no trace in the record or the log.
    EXPECT_EQ((*records)[0],
              (MissionStats{"Beta", "new", "com.example.beta", "b1", "https://store.example/beta", 1}));
    EXPECT_EQ((*records)[1].name, "Alpha");
    // The lowest 32-bit integer passes through unchanged. The reader checks the type and width of
    // an index but not its sign; negative ones are dropped later, when DynamicMissionScreen
    // arranges the slots.
    EXPECT_EQ((*records)[1].index, INT32_MIN);
    EXPECT_TRUE(Log::lines().empty());
}

TEST(MissionFeed, DropsARecordWithAMissingOrMistypedKeyWithOneLineAndKeepsTheOthers) {
    // Placed after the bad record in each feed, so it is kept only if reading goes on past the
    // failure.
    const std::string good =
        R"({"name": "Good", "status": "s", "bundle_id": "b", "thumbnail_id": "t", "game_link": "l", "index": 0})";
    struct Case {
        std::string record;
        std::string line; // the one log line
    };
    // 4294967296 is 2 to the power 32: cut to 32 bits it would become 0, a valid slot, so it has
    // to be refused rather than narrowed. The record with several faults reports them together in
    // one line, joined by semicolons. Its name is a number, so the line identifies it by position
    // alone, as it does for the record that is not an object.
    const Case cases[] = {
        {R"({"name": "NoIndex", "status": "s", "bundle_id": "b", "thumbnail_id": "t", "game_link": "l"})",
         R"(feed record 0 ("NoIndex") dropped: "index" is missing)"},
        {R"({"name": "TextIndex", "status": "s", "bundle_id": "b", "thumbnail_id": "t", "game_link": "l", "index": "1"})",
         R"(feed record 0 ("TextIndex") dropped: "index" is a string, expected an integer)"},
        {R"({"name": "Fraction", "status": "s", "bundle_id": "b", "thumbnail_id": "t", "game_link": "l", "index": 1.5})",
         R"(feed record 0 ("Fraction") dropped: "index" is a number with a fraction, expected an integer)"},
        {R"({"name": "Huge", "status": "s", "bundle_id": "b", "thumbnail_id": "t", "game_link": "l", "index": 4294967296})",
         R"(feed record 0 ("Huge") dropped: "index" is 4294967296, expected a 32-bit integer)"},
        {R"({"name": 7, "status": null, "bundle_id": "b", "thumbnail_id": ["t"], "index": 0})",
         R"(feed record 0 dropped: "name" is an integer, expected a string; "status" is null, expected a string; )"
         R"("thumbnail_id" is an array, expected a string; "game_link" is missing)"},
        {R"("just text")", R"(feed record 0 dropped: it is a string, expected an object)"},
    };
    for (const Case& c : cases) {
        Log::clear();
        // The bad record comes first, which is why each expected line says "feed record 0".
        auto records = readMissionFeed("[" + c.record + ", " + good + "]");
        ASSERT_TRUE(records.has_value()) << c.record;
        ASSERT_EQ(records->size(), 1u) << c.record;
        EXPECT_EQ((*records)[0].name, "Good") << c.record;
        ASSERT_EQ(Log::lines().size(), 1u) << c.record;
        EXPECT_EQ(Log::lines()[0].text, "DynamicMissionScreen: " + c.line);
    }
}

TEST(MissionFeed, TextThatIsNotAJsonArrayGivesNothingWithOneLine) {
    struct Case {
        std::string text;
        std::string line; // the start of the one log line
    };
    // The first three rows do not parse, including an array cut off inside a string. The last two
    // are valid JSON whose top level is not an array, and their line names the type found.
    const Case cases[] = {
        {"", "DynamicMissionScreen: the feed is not valid JSON"},
        {"<html>maintenance</html>", "DynamicMissionScreen: the feed is not valid JSON"},
        {R"([{"name": "Cut)", "DynamicMissionScreen: the feed is not valid JSON"},
        {R"({"games": []})", "DynamicMissionScreen: the feed is an object, expected an array of games"},
        {"42", "DynamicMissionScreen: the feed is an integer, expected an array of games"},
    };
    for (const Case& c : cases) {
        Log::clear();
        EXPECT_FALSE(readMissionFeed(c.text).has_value()) << c.text;
        ASSERT_EQ(Log::lines().size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check that leaves any further detail in the line free.
        EXPECT_EQ(Log::lines()[0].text.rfind(c.line, 0), 0u) << Log::lines()[0].text;
    }
}

} // namespace
} // namespace strike::test
