#pragma once
// UIMain: the main menu screen. Its eight buttons: Play and Settings go to their screens; privacy
// policy, more games and rate us ask in a popup before opening their web page; free cash offers a
// rewarded video for 100 cash (or says no video is ready); daily bonus only clicks; exit asks,
// then saves the profile and ends the game.
//
// One second after every menu load it nags for a rating (not on the very first visit, which it
// marks in "isPlayedOnce", and never once "isRated" is set). CheckRateUS counts calls and opens
// the rating popup on every (displayPopupAfter + 1)-th; the menu scene calls it each time the
// player comes back to the main menu.

#include "menu/PopupInEffects.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace strike {

class Button;

class UIMain : public Behaviour {
public:
    static constexpr float kDefaultPopupDelay = 1.f; // seconds after the screen is created
    static constexpr int kFreeCash = 100;
    // The rating page: https://<storeHost> + kStorePagePath + the application's identifier.
    static constexpr const char* kStorePagePath = "/store/apps/details?id=";

    UIMain();
    UIMain(const UIMain& other) = default;

    // --- set by the scene builder ---
    Ref<Button> btn_PrivacyPolicy, btn_MoreGames, btn_RateUs, btn_Setting, btn_DailyBonus, btn_FreeCash,
        btn_Exit, btn_Play;
    std::string link_PrivacyPolicy;
    std::string link_MoreGames;
    std::string storeHost; // a bare host name, e.g. "play.google.com"
    int displayPopupAfter = 3;

    void OnRateUs();
    void CheckRateUS();
    void SetGameAsRated();

    // The address "Yes" on the rating popup opens (empty without a store host).
    std::string ratingAddress() const;
    int rateUScount() const { return rateUScount_; }

protected:
    void awake() override;
    void start() override;

private:
    void OnPrivacyPolicy();
    void OnMoreGame();
    void OnSetting();
    void OnDailyBonus();
    void OnFreeCash();
    void OnExit();
    void OnPlay();
    void OnNo();
    void FreeCashCallBack();
    void Defaultpopup();
    // A two-button question sliding in from `edge`: "Yes" runs `yes`, then closes; "No" closes.
    void ask(PopupInEffects edge, const std::string& title, const std::string& question,
             std::function<void()> yes);
    // The scene's main menu component (this one unless the scene holds another).
    UIMain& sceneMain();

    int rateUScount_ = 0;
};

} // namespace strike
