// DynamicMissionScreen with its overlay, against a local server: which game is promoted, how the
// feed is arranged by "index", the name shown before the picture and the overlay only with it,
// the picture, get-it and close buttons, and silent or logged failures.

#include "tests/game/ads/MoreGamesRig.h"

#include "platform/core/Log.h"

namespace strike::test {
namespace {

// Each overlay test gives a fresh MoreGamesRig its feed and pictures, then open() starts the
// server, clears the log and loads the scene. Frames are then ticked by settle() until no download
// runs, or by tickUntil() up to a chosen moment. Results are read from the screen's fields, its
// CanvasGroup and the log. Setting picturesReleased to false makes the server hold thumbnails
// back, which freezes the overlay between name and picture. Feed and pictures go in before open(),
// because the server's handler reads the same map. Records carrying kThisGame stand for the
// running game.
const std::string kThisGame = "io.strikeops.game";

TEST(DynamicMissionScreen, PromotesSlotZeroOrSlotOneWhenSlotZeroIsThisGameWithTheFeedArrangedByIndex) {
    struct Case {
        const char* what;
        std::vector<std::string> feed;
        std::vector<std::string> slots; // names by slot, "" for an empty slot
        std::string shown;              // "" when nothing is shown
    };
    // There are as many slots as feed records, so a valid index runs from 0 to the record count
    // minus one. With four records indexed -1, 4, 1 and 1, the first two fall outside 0 to 3 and
    // "Second" overwrites "First" in slot 1. Slot 0 stays empty, and nothing is shown although
    // slot 1 is filled: slot 1 gets its turn when slot 0 holds this game, not when it is empty.
    const Case cases[] = {
        {"slot 0 is this game",
         {gameRecord("Us", 0, kThisGame), gameRecord("Beta", 1)},
         {"Us", "Beta"},
         "Beta"},
        {"slot 0 is another game",
         {gameRecord("Alpha", 0), gameRecord("Us", 1, kThisGame)},
         {"Alpha", "Us"},
         "Alpha"},
        {"array order is not slot order",
         {gameRecord("Gamma", 2), gameRecord("Alpha", 0), gameRecord("Beta", 1)},
         {"Alpha", "Beta", "Gamma"},
         "Alpha"},
        {"this game found by index, not position",
         {gameRecord("Beta", 1), gameRecord("Us", 0, kThisGame)},
         {"Us", "Beta"},
         "Beta"},
        {"negative and too large indices are dropped, a later duplicate replaces",
         {gameRecord("Negative", -1), gameRecord("TooLarge", 4), gameRecord("First", 1),
          gameRecord("Second", 1)},
         {"", "Second", "", ""},
         ""},
        {"a duplicate slot 0",
         {gameRecord("Early", 0), gameRecord("Late", 0), gameRecord("Far", 7)},
         {"Late", "", ""},
         "Late"},
        {"one record that is this game", {gameRecord("Us", 0, kThisGame)}, {"Us"}, ""},
        {"this game and an empty slot 1",
         {gameRecord("Us", 0, kThisGame), gameRecord("Far", 9)},
         {"Us", ""},
         ""},
        {"an empty feed", {}, {}, ""},
    };
    for (const Case& c : cases) {
        MoreGamesRig rig;
        rig.feed(c.feed);
        // Games that should lose, such as "Us", "Gamma" and "Early", have pictures too, so a wrong
        // choice would really open the overlay instead of stopping at a failed download.
        for (const char* name : {"Us", "Alpha", "Beta", "Gamma", "Second", "Late", "Early"})
            rig.picture(name, encodePng(16, 9));
        rig.open();
        rig.settle();
        DynamicMissionScreen& s = *rig.screen;
        std::vector<std::string> slots;
        // Empty slots are kept as entries, so the comparison below also checks the number of slots
        // and the position of each gap.
        for (const auto& slot : s.org_MissionStats)
            slots.push_back(slot ? slot->name : "");
        EXPECT_EQ(slots, c.slots) << c.what;
        EXPECT_EQ(s.isShown(), !c.shown.empty()) << c.what;
        EXPECT_EQ(rig.shownName(), c.shown) << c.what;
        EXPECT_EQ(s.currentStats.name, c.shown) << c.what;
        // The logged number is the size of the feed, not of what survives arranging: the case with
        // indices -1, 4, 1 and 1 still logs "4 games". One record gives "1 game", and an empty
        // feed gives "0 games".
        const std::string count = std::to_string(c.feed.size()) + (c.feed.size() == 1 ? " game" : " games");
        EXPECT_EQ(Log::count("DynamicMissionScreen: " + count + " in the feed"), 1u) << c.what;
        EXPECT_EQ(Log::count("showing '" + c.shown + "'"), c.shown.empty() ? 0u : 1u) << c.what;
    }
}

TEST(DynamicMissionScreen, ShowsTheNameOnTheHiddenOverlayFirstAndOpensOnlyWithThePicture) {
    MoreGamesRig rig;
    rig.feed({gameRecord("Alpha", 0)});
    rig.picture("Alpha", encodePng(40, 30));
    // Set before open(), since the thumbnail could otherwise arrive before the hidden state is
    // checked.
    rig.picturesReleased = false;
    rig.open();
    DynamicMissionScreen& s = *rig.screen;
    const CanvasGroup& group = *s.gameObject().getComponent<CanvasGroup>();
    EXPECT_EQ(group.alpha(), 0.f);
    EXPECT_FALSE(group.blocksRaycasts());
    EXPECT_FALSE(rig.getItEnabled());

    ASSERT_TRUE(tickUntil(rig.engine, [&] { return rig.shownName() == "Alpha"; }));
    // The name alone must not open the overlay, so one more frame passes with the picture still
    // held before the hidden state is checked again.
    rig.engine.tick(kWebDt);
    EXPECT_FALSE(s.isShown());
    EXPECT_EQ(group.alpha(), 0.f);
    EXPECT_FALSE(rig.getItEnabled());
    EXPECT_EQ(s.img_Game->sprite(), nullptr);

    rig.picturesReleased = true;
    ASSERT_TRUE(tickUntil(rig.engine, [&] { return s.isShown(); }));
    EXPECT_TRUE(rig.getItEnabled());
    const auto& sprite = s.img_Game->sprite();
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the whole 40x30 download at one unit per pixel, with its pivot in the
    // corner at the origin.
    EXPECT_EQ(sprite->size(), glm::vec2(40.f, 30.f));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.f, 0.f));
    EXPECT_EQ(s.currentStats.game_link, "https://store.example/Alpha");
}

TEST(DynamicMissionScreen, ThePictureAndGetItHideTheOverlayAndOpenTheLinkWhileCloseOnlyHides) {
    struct Case {
        const char* widget;
        bool opensLink;
    };
    const Case cases[] = {{"Panel/Picture", true}, {"Panel/GetIt", true}, {"Panel/Close", false}};
    for (const Case& c : cases) {
        MoreGamesRig rig;
        rig.feed({gameRecord("Alpha", 0)});
        rig.picture("Alpha", encodePng(16, 9));
        rig.open();
        rig.settle();
        ASSERT_TRUE(rig.screen->isShown()) << c.widget;
        // The tap lands on the centre of the widget's screen rectangle and goes through the event
        // system, so it also proves that nothing else in the overlay covers that point.
        rig.tap(c.widget);
        const CanvasGroup& group = *rig.screen->gameObject().getComponent<CanvasGroup>();
        EXPECT_EQ(group.alpha(), 0.f) << c.widget;
        EXPECT_FALSE(group.blocksRaycasts()) << c.widget;
        // The rig runs headless, so opening an address leaves just a log line. The log was cleared
        // in open(), so a count of 1 comes from this tap.
        EXPECT_EQ(Log::count("Application::openAddress: https://store.example/Alpha"), c.opensLink ? 1u : 0u)
            << c.widget;
    }
}

TEST(DynamicMissionScreen, AFeedThatCannotBeDownloadedShowsNothingAndLogsNothing) {
    for (bool serverRunning : {true, false}) {
        MoreGamesRig rig;
        rig.open("/missing.json");
        // Stopped after open(), which starts the server, but before the first frame begins the
        // download. This case therefore meets a dead connection, while the running server answers
        // 404.
        if (!serverRunning) rig.server.stop();
        rig.settle();
        EXPECT_FALSE(rig.screen->isShown()) << serverRunning;
        EXPECT_EQ(rig.shownName(), "") << serverRunning;
        EXPECT_TRUE(rig.screen->org_MissionStats.empty()) << serverRunning;
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty log.
        EXPECT_TRUE(Log::lines().empty()) << serverRunning << ": " << Log::lines().front().text;
    }
}

TEST(DynamicMissionScreen, APictureThatCannotBeHadLogsWwwErrorAndShowsNothing) {
    struct Case {
        const char* what;
        std::string bytes; // empty: not on the server
        std::string error;
    };
    const std::string png = encodePng(64, 64);
    // Each row fails at a different stage: the HTTP status, recognising the format, decoding half
    // of a valid PNG, and the 4096 limit on each side, which 6000 exceeds.
    const Case cases[] = {
        {"missing", "", "WWW Error: HTTP error 404"},
        {"not a picture", "<html>moved</html>", "WWW Error: the download is not a PNG or JPEG picture"},
        {"truncated", png.substr(0, png.size() / 2), "WWW Error: the download is damaged"},
        {"absurdly large", pngHeaderClaiming(6000, 6000),
         "WWW Error: the download is 6000x6000, expected at most 4096x4096"},
    };
    for (const Case& c : cases) {
        MoreGamesRig rig;
        rig.feed({gameRecord("Alpha", 0)});
        // Without an entry in the rig's files the handler answers 404, which is how the "missing"
        // row gets its error.
        if (!c.bytes.empty()) rig.picture("Alpha", c.bytes);
        rig.open();
        rig.settle();
        EXPECT_FALSE(rig.screen->isShown()) << c.what;
        EXPECT_FALSE(rig.getItEnabled()) << c.what;
        // The feed itself succeeded, so the name was already written and stays on the hidden
        // overlay after the picture fails.
        EXPECT_EQ(rig.shownName(), "Alpha") << c.what;
        // An assertion that stops the test, because the message below calls back() and needs at
        // least one line in the log.
        ASSERT_EQ(Log::count("WWW Error: "), 1u) << c.what;
        EXPECT_EQ(Log::count(c.error), 1u) << c.what << ": " << Log::lines().back().text;
    }
}

TEST(DynamicMissionScreen, TheThumbnailAddressEscapesTheFileIdAsOnePathSegment) {
    // No rig is needed: the address is built from thumbnailBase and the id alone.
    DynamicMissionScreen screen;
    screen.thumbnailBase = "https://files.example/s/";
    EXPECT_EQ(screen.thumbnailAddress("abc123"), "https://files.example/s/abc123?dl=1");
    // Slash, question mark, equals sign and hash are escaped, so the id can neither add a path
    // segment nor start its own query or fragment, and "?dl=1" remains the real query. The dots
    // stay as they are here.
    EXPECT_EQ(screen.thumbnailAddress("../feed.json?x=1#"),
              "https://files.example/s/..%2Ffeed.json%3Fx%3D1%23?dl=1");
    // An id of just ".." has nothing else to escape, yet a bare ".." segment means the parent
    // folder in a URL, so here the dots themselves become %2E.
    EXPECT_EQ(screen.thumbnailAddress(".."), "https://files.example/s/%2E%2E?dl=1");
}

TEST(DynamicMissionScreen, UnloadingTheSceneMidDownloadFreesItsRequest) {
    MoreGamesRig rig;
    rig.feed({gameRecord("Alpha", 0)});
    rig.picture("Alpha", encodePng(16, 9));
    rig.picturesReleased = false;
    rig.open();
    ASSERT_TRUE(tickUntil(rig.engine, [&] { return rig.shownName() == "Alpha"; }));
    WebClient& client = WebClient::of(rig.engine);
    // The name is already on the overlay, so the feed request has finished and the one left is the
    // thumbnail.
    EXPECT_EQ(client.activeCount(), 1u); // the thumbnail, held by the server

    rig.scenes.loadScene("Elsewhere");
    rig.engine.tick(kWebDt);
    EXPECT_EQ(client.activeCount(), 0u);
    // The server's handler loops while this is false, so raising it lets the worker holding the
    // abandoned thumbnail finish.
    rig.picturesReleased = true;
}

} // namespace
} // namespace strike::test
