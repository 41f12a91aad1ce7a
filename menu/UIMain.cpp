/*
 * Connects the main menu's buttons to handlers that change screen, ask a question in a popup or
 * just click. Questions go through ask, which runs the given action on Yes; either answer closes
 * the popup. The rate prompt can be reached from its button, from the delayed Defaultpopup and
 * from the counter in CheckRateUS, and the last two stay quiet once the profile marks the game as
 * rated. Callbacks hold a Ref to this component, since they may run after it is gone.
 */
#include "menu/UIMain.h"

#include "ads/AdsManager.h"
#include "menu/UIManager.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "profile/GameConfiguration.h"

namespace strike {

namespace {

constexpr const char* kPlayedOnceKey = "isPlayedOnce";
constexpr const char* kRatedKey = "isRated";
constexpr const char* kDailyBonusKey = "FirstTimeDailyBonus";

int readInt(const char* key) { return GameConfiguration::GetIntegerGameKeyValue(key); }

// Looked up at each use, not stored; the result can be null, for instance once the application is
// quitting, so callers test it.
UIManager* manager() { return UIManager::Instance(); }

void dismiss() {
    if (UIManager* m = manager()) m->DismissPopup();
}

// An empty address counts as unset: `what` names it in the warning, and the popup that led here
// still closes.
void open(const std::string& address, const char* what) {
    if (address.empty()) {
        Log::warning("UIMain: no ", what, " address is set; nothing opens");
        return;
    }
    Application::openAddress(address);
}

} // namespace

// Makes these methods callable by name; awake depends on it, as its invoke passes "Defaultpopup"
// with no function.
UIMain::UIMain() {
    defineOperation("Defaultpopup", &UIMain::Defaultpopup);
    defineOperation("CheckRateUS", &UIMain::CheckRateUS);
    defineOperation("SetGameAsRated", &UIMain::SetGameAsRated);
}

void UIMain::awake() {
    Ref<UIMain> self = this;
    // One helper serves all the buttons by taking the handler as a member pointer. A button that
    // is not set is skipped, so a scene may leave some out.
    auto bind = [&self](const Ref<Button>& button, void (UIMain::*handler)()) {
        if (Button* b = button.get())
            b->onClick().addListener([self, handler] {
                if (UIMain* m = self.get()) (m->*handler)();
            });
    };
    bind(btn_PrivacyPolicy, &UIMain::OnPrivacyPolicy);
    bind(btn_MoreGames, &UIMain::OnMoreGame);
    bind(btn_RateUs, &UIMain::OnRateUs);
    bind(btn_Setting, &UIMain::OnSetting);
    bind(btn_DailyBonus, &UIMain::OnDailyBonus);
    bind(btn_FreeCash, &UIMain::OnFreeCash);
    bind(btn_Exit, &UIMain::OnExit);
    bind(btn_Play, &UIMain::OnPlay);
    invoke("Defaultpopup", kDefaultPopupDelay);
}

void UIMain::start() {
    // Only a value of 0 is changed, so any other value already stored under the key is kept.
    if (readInt(kDailyBonusKey) == 0) GameConfiguration::SetIntegerGameKeyValue(kDailyBonusKey, 1);
}

// The first visit only records itself in the profile, so a new player is not asked to rate. On
// later visits the prompt opens for as long as "isRated" reads 0.
void UIMain::Defaultpopup() {
    if (readInt(kPlayedOnceKey) != 1) {
        GameConfiguration::SetIntegerGameKeyValue(kPlayedOnceKey, 1);
        return;
    }
    if (readInt(kRatedKey) == 0) sceneMain().OnRateUs();
}

// Shows a Yes/No question. The action is moved into the Yes callback and runs after this method
// has returned, so callers must capture by value what it needs. It runs before the popup is
// dismissed. With no UI manager the question is not shown and the action is dropped.
void UIMain::ask(PopupInEffects edge, const std::string& title, const std::string& question,
                 std::function<void()> yes) {
    UIManager* m = manager();
    if (!m) return;
    Ref<UIMain> self = this;
    m->ShowPopup(edge, UIPopupType::TwoButtonPopup, title, question,
                 {{"Yes",
                   [yes = std::move(yes)] {
                       yes();
                       dismiss();
                   }},
                  {"No", [self] {
                       if (UIMain* main = self.get()) main->OnNo();
                   }}});
}

// Prefers the UIMain that the scene search finds and falls back to this one, so the automatic
// prompts always have an object to open them.
UIMain& UIMain::sceneMain() {
    UIMain* found = scene().findObjectOfType<UIMain>();
    return found ? *found : *this;
}

// Without a host the result is empty, which makes open warn instead of opening an address that has
// no host in it.
std::string UIMain::ratingAddress() const {
    if (storeHost.empty()) return {};
    return "https://" + storeHost + kStorePagePath + Application::identifier();
}

void UIMain::OnRateUs() {
    GameConfiguration::PlayButtonSound();
    ask(PopupInEffects::Right, "Rate Us",
        "Please take a moment to rate " + Application::productName() + " game?",
        [address = ratingAddress()] { open(address, "store"); });
}

// Counts calls while the game is unrated and prompts when the count exceeds displayPopupAfter.
// With a value of 3, three calls pass silently; the fourth opens the prompt and sets the count
// back to 0.
void UIMain::CheckRateUS() {
    if (readInt(kRatedKey) != 0) return;
    if (++rateUScount_ > displayPopupAfter) {
        rateUScount_ = 0;
        sceneMain().OnRateUs();
    }
}

// Silences Defaultpopup and CheckRateUS, which ask only while this key is 0; the rate button still
// asks.
void UIMain::SetGameAsRated() { GameConfiguration::SetIntegerGameKeyValue(kRatedKey, 1); }

void UIMain::OnPrivacyPolicy() {
    GameConfiguration::PlayButtonSound();
    ask(PopupInEffects::Top, "Confirmation", "Do you want to review our privacy policy?",
        [link = link_PrivacyPolicy] { open(link, "privacy policy"); });
}

void UIMain::OnMoreGame() {
    GameConfiguration::PlayButtonSound();
    ask(PopupInEffects::Bottom, "Confirmation", "Do you want to play more games from our store?",
        [link = link_MoreGames] { open(link, "more games"); });
}

void UIMain::OnSetting() {
    GameConfiguration::PlayButtonSound();
    if (UIManager* m = manager()) m->GoToScreen(UIScreenType::Settings);
}

void UIMain::OnDailyBonus() { GameConfiguration::PlayButtonSound(); }

void UIMain::OnFreeCash() {
    GameConfiguration::PlayButtonSound();
    UIManager* m = manager();
    if (!m) return;
    AdsManager* ads = AdsManager::Instance.get();
    // Availability is tested when the button is pressed, but the ad is requested on a later press
    // of Yes, so the Yes handler looks the ads manager up again and tests it for null.
    if (ads && ads->HasRewardedVideo()) {
        Ref<UIMain> self = this;
        m->ShowPopup(PopupInEffects::Left, UIPopupType::TwoButtonPopup, "Confirmation",
                     "Would you like to watch AD to get free cash?",
                     {{"Yes",
                       [self] {
                           if (AdsManager* a = AdsManager::Instance.get())
                               a->ShowRewardedAd([self] {
                                   // The cash depends on this callback, not on the Yes press
                                   // itself, and is not given if this component is gone by then.
                                   if (UIMain* main = self.get()) main->FreeCashCallBack();
                               });
                           dismiss();
                       }},
                      {"No", [self] {
                           if (UIMain* main = self.get()) main->OnNo();
                       }}});
        return;
    }
    m->ShowPopup(PopupInEffects::Left, UIPopupType::OneButtonPopup, "Sorry",
                 "AD is not available! \nPlease check your internet connection.",
                 {{"OK", [self = Ref<UIMain>(this)] {
                       if (UIMain* main = self.get()) main->OnNo();
                   }}});
}

void UIMain::FreeCashCallBack() {
    // The profile is written before the UI manager is told to update, and the write happens even
    // when there is no manager.
    GameConfiguration::SetVariableIntegerGameKeyValue(GameConfiguration::gameCashKey, kFreeCash);
    if (UIManager* m = manager()) m->UpdateValues();
}

void UIMain::OnExit() {
    GameConfiguration::PlayButtonSound();
    // Saving first: ending without it would lose whatever was written in the last second, a
    // purchase included. Application::quit flushes the store, then ends the frame loop.
    ask(PopupInEffects::Left, "Confirmation", "Do you want to exit from game?", [] {
        PreferenceStore::current().flush();
        Application::quit();
    });
}

void UIMain::OnPlay() {
    GameConfiguration::PlayButtonSound();
    if (UIManager* m = manager()) m->GoToScreen(UIScreenType::LevelSelection);
}

// Shared by the No buttons and by the OK of the popup shown when there is no ad.
void UIMain::OnNo() { dismiss(); }

} // namespace strike
