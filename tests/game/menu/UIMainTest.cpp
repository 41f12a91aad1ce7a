// The main menu screen in a menu built in code: the popup it opens on each load (none on the
// first visit), the rating popup and its counter, what "Yes" and "No" do on every popup, free cash
// through the simulated advertising network, the daily bonus, and exit saving the profile.

#include "ScreenRig.h"

#include "ads/AdsManager.h"
#include "menu/UIMain.h"
#include "platform/ads/SimulatedMediation.h"
#include "platform/app/Application.h"
#include "scenes/boot/BootScene.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

// Drives the main menu screen by taps and frame counts, and judges it by the popup's text, the
// log, the preference store and the simulated advertising network. MainRig wires eight buttons,
// links and a cash text, then starts the menu; press() taps a button and waits until its popup can
// be answered, and "Popup/Button1" or "Popup/Button2" gives the answer. Headless mode, the quit
// flag and the log outlive a rig, so the constructor resets them before the menu wakes. The
// address below has to agree with the storeHost the rig sets.
constexpr const char* kRatingPage = "https://store.example.org/store/apps/details?id=io.strikeops.game";

struct MainRig : MenuRig {
    UIMain* main = nullptr;
    AudioSource& click;
    // Stays null unless the rig is made with `ads`, so only cases that ask for a network may read
    // it.
    SimulatedMediation* network = nullptr;

    // `profile` runs before the menu wakes; `ads`: a network that has a video 0.5 s in.
    explicit MainRig(const std::function<void(PreferenceStore&)>& profile = nullptr, bool ads = false)
        : MenuRig({{MainMenu, {}, false}, {Settings, {}, true}, {LevelSelection, {}, true}}),
          click(addClickSound(*this)) {
        Application::setHeadless(true); // addresses are logged, never opened
        // The quit request belongs to the process, not to the rig, so one left by an earlier case
        // is dropped before this menu starts.
        Application::resetQuit();
        if (profile) profile(*store);
        if (ads) {
            SimulatedMediationSettings s;
            s.fill = true;
            // Half a second without a video leaves time to see the "Sorry" popup first, and two
            // seconds of play outlast one settle(), so a case can look at the cash while the video
            // still runs.
            s.availableAfter = 0.5f;
            s.videoSeconds = 2.f;
            // The network is handed over to install(), which gives back a reference to the general
            // type. The cast is valid because the object was made as a SimulatedMediation in this
            // same statement; the pointer kept here does not own it.
            network = &static_cast<SimulatedMediation&>(
                AdsSdk::install(engine, std::make_unique<SimulatedMediation>(engine, s)));
            addAdsManagerWithoutHandOver(engine, "test-key");
        }
        Transform& s = screenObject(*this, MainMenu).transform();
        UIMain& component = s.gameObject().addComponent<UIMain>();
        const char* names[] = {"Play",   "Setting",   "FreeCash",      "DailyBonus",
                               "RateUs", "MoreGames", "PrivacyPolicy", "Exit"};
        // Runs parallel to `names`: entry i of both must mean the same button, and the loop's 8 is
        // the length of both. A new button needs an entry in each, at the same place, and a higher
        // bound.
        Ref<Button>* fields[] = {&component.btn_Play,          &component.btn_Setting,
                                 &component.btn_FreeCash,      &component.btn_DailyBonus,
                                 &component.btn_RateUs,        &component.btn_MoreGames,
                                 &component.btn_PrivacyPolicy, &component.btn_Exit};
        // Centres run from x = 120 to 120 + 140 * 7 = 1100, so the buttons stand side by side in
        // one row. The "MainMenu/" label is what press() taps by.
        for (int i = 0; i < 8; ++i)
            *fields[i] = &button(s, std::string("MainMenu/") + names[i], std::string("btn_") + names[i],
                                 {120.f + 140.f * static_cast<float>(i), 100.f});
        component.link_PrivacyPolicy = "https://example.org/privacy";
        component.link_MoreGames = "https://example.org/games";
        component.storeHost = "store.example.org";
        GameObject& bar = panel(root.transform(), "TopBar");
        manager->txt_CashValue = &bar.addComponent<Text>();
        main = &component;
        // Emptied just before the menu wakes, so opened() counts this rig's popups and not those
        // of a rig before it.
        Log::clear();
        start();
    }
    // Headless mode is shared by the whole process, so it is switched off again for whatever runs
    // after this rig.
    ~MainRig() { Application::setHeadless(false); }

    // Taps a main menu button with the click stopped first, then lets a popup slide in (0.1 s).
    void press(const std::string& name) {
        click.stop();
        tap("MainMenu/" + name);
        tick(12);
    }
    UIPopup& popup() { return *manager->popup(); }
    // Either scale above one half counts as open, so a popup passes as closed only when its own
    // scale and its transform's are both small.
    bool popupOpen() { return popup().currentScale() > 0.5f || popup().transform().localScale().x > 0.5f; }
    std::string title() { return popup().title()->text(); }
    // Counts log lines, so a popup that has already closed still counts. A case compares the
    // number before and after an action to see whether it opened one.
    int opened(const std::string& title) {
        return static_cast<int>(Log::count("UIPopup: \"" + title + "\""));
    }
    int dollars() { return store->getInt("dollars", 0); }
};

TEST(UIMain, EachMenuLoadOpensTheRatingPopupAfterOneSecondButTheFirstAndOnceRated) {
    struct Case {
        const char* what;
        // An empty optional means the key is not written at all, which differs from storing 0.
        std::optional<int> playedOnce, rated;
        bool popup;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, std::nullopt, false},
        {"second load", 1, std::nullopt, true},
        {"a later load after Yes (still not rated)", 1, 0, true},
        {"rated", 1, 1, false},
        {"played-once holding another value counts as a first visit", 2, std::nullopt, false},
    };
    for (const Case& c : cases) {
        MainRig rig([&c](PreferenceStore& p) {
            if (c.playedOnce) p.setInt("isPlayedOnce", *c.playedOnce);
            if (c.rated) p.setInt("isRated", *c.rated);
        });
        EXPECT_EQ(rig.store->getInt("FirstTimeDailyBonus", 0), 1) << c.what;
        // At 60 frames a second, 58 frames fall short of the one-second delay and the two further
        // ones below reach it, which pins the moment from both sides.
        rig.tick(58); // just short of 1 s since the screen was created
        EXPECT_EQ(rig.opened("Rate Us"), 0) << c.what;
        rig.click.stop();
        rig.tick(2);
        EXPECT_EQ(rig.opened("Rate Us"), c.popup ? 1 : 0) << c.what;
        // Holds in every case, even where 2 was stored: the visit itself writes 1, so the next
        // load counts as a return.
        EXPECT_EQ(rig.store->getInt("isPlayedOnce", 0), 1) << c.what;
        if (!c.popup) continue;
        EXPECT_TRUE(rig.click.isPlaying()) << c.what;
        EXPECT_EQ(rig.title(), "Rate Us");
        EXPECT_EQ(rig.popup().description()->text(), "Please take a moment to rate Strike Ops game?");
        EXPECT_EQ(rig.popup().slide()->startPos, glm::vec3(1280.f, 0.f, 0.f)) << "slides in from the right";
    }
}

TEST(UIMain, YesOnTheRatingPopupOpensTheStorePageAndTheNextLoadAsksAgain) {
    auto returning = [](PreferenceStore& p) { p.setInt("isPlayedOnce", 1); };
    {
        MainRig rig(returning);
        // Sixty frames bring the popup and the other twelve let it slide in, so that its button is
        // in place for the tap.
        rig.tick(72);
        ASSERT_EQ(rig.title(), "Rate Us");
        rig.tap("Popup/Button1");
        rig.settle();
        EXPECT_TRUE(Log::contains(std::string("Application::openAddress: ") + kRatingPage));
        EXPECT_FALSE(rig.popupOpen());
        // "Yes" alone does not mark the game as rated, and that is why the next load asks again.
        EXPECT_EQ(rig.store->getInt("isRated", 0), 0);
    }
    MainRig next(returning);
    next.tick(62);
    EXPECT_EQ(next.opened("Rate Us"), 1);
}

TEST(UIMain, CheckRateUsOpensThePopupOnceInFiveCallsAtTheFourth) {
    MainRig rig;
    rig.tick(62); // first visit: no popup of its own
    std::vector<int> openedAt;
    for (int call = 1; call <= 5; ++call) {
        const int before = rig.opened("Rate Us");
        rig.main->CheckRateUS();
        if (rig.opened("Rate Us") > before) openedAt.push_back(call);
    }
    EXPECT_EQ(openedAt, std::vector<int>{4});
    // Five calls leave a count of 1, so the count started over with the popup at the fourth call.
    EXPECT_EQ(rig.main->rateUScount(), 1);

    rig.main->SetGameAsRated();
    // Eight calls are twice what the first popup took, so an unchanged total shows that a rated
    // game is no longer asked about.
    for (int call = 0; call < 8; ++call)
        rig.main->CheckRateUS();
    EXPECT_EQ(rig.opened("Rate Us"), 1);
    EXPECT_EQ(rig.store->getInt("isRated", 0), 1);
}

TEST(UIMain, EachPopupButtonAsksFromItsEdgeAndNoOnlyCloses) {
    struct Case {
        const char* button;
        const char* title;
        const char* question;
        glm::vec3 start;
    };
    const Case cases[] = {
        {"PrivacyPolicy", "Confirmation", "Do you want to review our privacy policy?", {0.f, 720.f, 0.f}},
        {"MoreGames", "Confirmation", "Do you want to play more games from our store?", {0.f, -720.f, 0.f}},
        {"RateUs", "Rate Us", "Please take a moment to rate Strike Ops game?", {1280.f, 0.f, 0.f}},
        {"FreeCash", "Confirmation", "Would you like to watch AD to get free cash?", {-1280.f, 0.f, 0.f}},
        {"Exit", "Confirmation", "Do you want to exit from game?", {-1280.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        // The network is needed for the "FreeCash" row: without a video that button would say
        // "Sorry" instead of asking. The 62 frames pass both the video's half second and the first
        // visit's one-second check.
        MainRig rig(nullptr, true);
        rig.tick(62);
        const int cash = rig.dollars();
        rig.press(c.button);
        EXPECT_TRUE(rig.click.isPlaying()) << c.button;
        ASSERT_EQ(rig.title(), c.title) << c.button;
        EXPECT_EQ(rig.popup().description()->text(), c.question) << c.button;
        // The start position names the edge: y = 720 is above the screen, y = -720 below it, and x
        // = 1280 or -1280 to its right or left.
        EXPECT_EQ(rig.popup().slide()->startPos, c.start) << c.button;
        EXPECT_EQ(rig.popup().button1Text()->text(), "Yes");
        EXPECT_EQ(rig.popup().button2Text()->text(), "No");
        rig.tap("Popup/Button2");
        rig.settle();
        EXPECT_FALSE(rig.popupOpen()) << c.button;
        EXPECT_FALSE(Log::contains("Application::openAddress")) << c.button;
        EXPECT_FALSE(rig.engine.quitRequested()) << c.button;
        EXPECT_FALSE(rig.network->playing()) << c.button;
        EXPECT_EQ(rig.dollars(), cash) << c.button;
        EXPECT_EQ(rig.active(), MainMenu) << c.button;
    }
}

TEST(UIMain, YesOpensThePrivacyAndMoreGamesPagesAndAnUnsafeAddressIsRefused) {
    struct Case {
        const char* button;
        std::string link;
        std::string logged;
    };
    const Case cases[] = {
        {"PrivacyPolicy", "https://example.org/privacy",
         "Application::openAddress: https://example.org/privacy"},
        {"MoreGames", "https://example.org/games", "Application::openAddress: https://example.org/games"},
        {"MoreGames", "--help", "Application::openAddress: refused '--help'"},
        {"PrivacyPolicy", "", "UIMain: no privacy policy address is set"},
    };
    for (const Case& c : cases) {
        MainRig rig;
        // Set after the menu has started, so the screen has to read the address when the popup is
        // answered, not keep the one from its start. Both links get the same value, as each row
        // presses just one of the buttons.
        rig.main->link_PrivacyPolicy = rig.main->link_MoreGames = c.link;
        rig.press(c.button);
        rig.tap("Popup/Button1");
        rig.settle();
        EXPECT_TRUE(Log::contains(c.logged)) << c.button << " " << c.link;
        EXPECT_FALSE(rig.popupOpen());
    }
}

TEST(UIMain, FreeCashPaysOneHundredForAWatchedVideoAndSaysSorryWithoutOne) {
    MainRig rig(nullptr, true);
    // Pressed straight after the start, before the network's half second is over, so there is no
    // video to offer.
    rig.press("FreeCash");
    EXPECT_EQ(rig.title(), "Sorry") << "no video reported yet";
    EXPECT_EQ(rig.popup().description()->text(),
              "AD is not available! \nPlease check your internet connection.");
    EXPECT_EQ(rig.popup().button1Text()->text(), "OK");
    // A popup with a single answer hides its second button rather than leaving an empty one.
    EXPECT_FALSE(rig.popup().button2()->gameObject().activeSelf());
    rig.tap("Popup/Button1");
    rig.settle();
    EXPECT_FALSE(rig.popupOpen());

    ASSERT_TRUE(AdsManager::Instance->HasRewardedVideo());
    const int before = rig.dollars();
    rig.press("FreeCash");
    ASSERT_EQ(rig.title(), "Confirmation");
    rig.tap("Popup/Button1");
    EXPECT_TRUE(rig.network->playing());
    rig.settle(); // 1.5 s: the video plays on
    EXPECT_EQ(rig.dollars(), before);
    // One more second after the 1.5 s makes 2.5 s, past the video's two: the hundred is paid once
    // the video is over, not when it starts.
    rig.tick(60);
    EXPECT_EQ(rig.dollars(), before + 100);
    EXPECT_EQ(rig.manager->txt_CashValue->text(), std::to_string(before + 100));
}

TEST(UIMain, TheDailyBonusOnlyClicksAndPlayAndSettingsGoToTheirScreens) {
    MainRig rig;
    rig.tick(62);
    // Drops what the load itself logged, so the zero popups counted below are about the press
    // alone.
    Log::clear();
    rig.press("DailyBonus");
    EXPECT_TRUE(rig.click.isPlaying());
    EXPECT_EQ(Log::count("UIPopup:"), 0u);
    EXPECT_FALSE(rig.screen(MainMenu).isFading());
    EXPECT_TRUE(rig.manager->historyStack().empty());

    struct Case {
        const char* button;
        UIScreenType shown;
    };
    for (Case c : {Case{"Play", LevelSelection}, Case{"Setting", Settings}}) {
        // A new rig for each button, so that both start on the main menu and the history holds
        // that one screen.
        MainRig visit;
        visit.press(c.button);
        EXPECT_TRUE(visit.click.isPlaying()) << c.button;
        visit.settle();
        EXPECT_EQ(visit.active(), c.shown) << c.button;
        EXPECT_EQ(visit.manager->historyStack(), std::vector<UIScreenType>{MainMenu}) << c.button;
    }
}

// Yes on exit saves the profile before the game ends: a write of the last moment (a purchase, say)
// is on disk when the frame loop stops, not left for the store's one-second commit.
TEST(UIMain, ExitSavesTheProfileBeforeTheGameEnds) {
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal below clears what an earlier run with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("strike-exit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        MainRig rig;
        // Swaps the rig's store for one on disk. setCurrent follows at once, so that code asking
        // for the current store gets this one and not the store the rig began with.
        rig.store = PreferenceStore::open(dir);
        PreferenceStore::setCurrent(rig.store.get());
        rig.press("Exit");
        // Off the quit notice: once told, the manager's look-up would refuse for the rest of the
        // process, and later tests in it need one.
        rig.manager->setEnabled(false);
        rig.store->setInt("dollars", 4321);
        // Without a pending write here, a store that is no longer dirty after the exit would prove
        // nothing.
        ASSERT_TRUE(rig.store->dirty());
        rig.tap("Popup/Button1");
        EXPECT_TRUE(rig.engine.quitRequested());
        EXPECT_TRUE(Application::quitRequested());
        EXPECT_FALSE(rig.store->dirty());
        // A second store opened on the same folder knows only what is on disk, so finding 4321 in
        // it shows that the write got there, beyond the first store's own word.
        auto reopened = PreferenceStore::open(dir);
        EXPECT_EQ(reopened->getInt("dollars", 0), 4321);
    }
    // Comes after the rig's block has ended: the request would otherwise stay set for later tests,
    // and the folder is removed once the rig no longer uses it.
    Application::resetQuit();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace strike::test
