/*
 * Plays the menu scene as a state machine whose state is mostly the game's own: each step looks at
 * the popup and the active screen, picks one action and returns. The helpers return true when they
 * have used up the turn, by a tap or a wheel notch, and step then waits before acting again.
 * Longer jobs such as choosing a level or buying a gun therefore spread over several steps, each
 * working out its goal afresh. Mission results reported between menu visits decide the next
 * campaign level and when to stop.
 */
#include "app/autoplay/AutoplayMenu.h"

#include "ads/AdsManager.h"
#include "app/autoplay/AutoplayDriver.h"
#include "menu/ItemGameLevel.h"
#include "menu/UILevelSelection.h"
#include "menu/UIMain.h"
#include "menu/UIManager.h"
#include "menu/UIPopup.h"
#include "menu/UIScreen.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "profile/GameConfiguration.h"
#include "store/WeaponItem.h"
#include "store/WeaponStore.h"

namespace strike {

namespace {

bool owned(const Weapon& w) { return GameConfiguration::GetIntegerGameKeyValue(w.weaponName) == 1; }

// Checks only that the button exists and is interactable; whether it can be touched on screen is
// left to the driver's raycast.
bool pressable(const Button* b) { return b && b->isInteractable(); }

// The scrolling list a widget sits in, or null.
ScrollView* scrollViewAbove(const GameObject& o) {
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (ScrollView* view = t->gameObject().getComponent<ScrollView>()) return view;
    return nullptr;
}

} // namespace

bool AutoplayMenu::finished() const {
    if (!orders_.campaign) return missionsEnded_ >= 1;
    // The failure count goes back to zero on a win, so it measures losses in a row on the current
    // level.
    return levelsCompleted_ >= kCampaignLevels || failedAttempts_ >= kAttemptsPerLevel;
}

// Two wins and then a loss leave two levels completed and one failed attempt, so the campaign asks
// for level 3 again.
void AutoplayMenu::missionEnded(bool won) {
    ++missionsEnded_;
    if (won) {
        ++levelsCompleted_;
        failedAttempts_ = 0;
    } else {
        ++failedAttempts_;
    }
}

float AutoplayMenu::worth(std::size_t weapon) const {
    // A store position beyond the table is worth 0, which can never beat the best owned gun in
    // shop, so such a gun is not bought with cash.
    return weapon < orders_.weaponWorth.size() ? orders_.weaponWorth[weapon] : 0.f;
}

// True means the turn was used, not that the button was pressed: a wheel notch counts too, and the
// caller comes back on a later step to try the tap again.
bool AutoplayMenu::reach(const GameObject& button, const EventSystem& events, AutoplayDriver& driver,
                         ScriptedInputSource& wheel) {
    if (driver.tap(button, events)) return true;
    ScrollView* view = scrollViewAbove(button);
    const RectTransform* item = button.getComponent<RectTransform>();
    if (!view || !item) return false;
    const Rect viewport = view->getComponent<RectTransform>()->screenRect();
    // Wheel up shows what is above the viewport.
    const float notches = item->screenRect().center().y > viewport.center().y ? 1.f : -1.f;
    // The pointer has to be over the list before the wheel turns, so the order of these two calls
    // matters.
    wheel.moveMouse(viewport.center());
    wheel.scroll(notches);
    return true;
}

bool AutoplayMenu::answerPopup(const UIManager& menu, const EventSystem& events, AutoplayDriver& driver) {
    const UIPopup* popup = menu.popup();
    // Waits until the popup has grown to almost full size and stopped scaling before answering it.
    if (!popup || popup->transform().localScale().x < 0.99f || popup->isScaling()) return false;
    const Button* no = popup->button2();
    const Button* answer = no && no->gameObject().activeInHierarchy() ? no : popup->button1();
    if (!answer) return false;
    Log::info("autoplay: answering the popup \"", popup->title() ? popup->title()->text() : "", "\"");
    driver.tap(answer->gameObject(), events);
    // Returns true even if the tap did not land, so step leaves the screen behind the popup alone
    // and tries again after the delay.
    return true;
}

// Levels count from 1. If the last pressable item is at index 2, the highest is 3: an order for 5
// then warns once and gives 3, an order for 0 gives 3, and an order for 2 gives 2. With nothing
// pressable the result is 0, which chooseLevel rejects.
int AutoplayMenu::wantedLevel(const UILevelSelection& levels) {
    const auto& items = levels.ref_levels();
    int highest = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (const ItemGameLevel* item = items[i].get(); item && pressable(item->btn_Level.get()))
            highest = static_cast<int>(i) + 1;
    const int wanted = orders_.campaign ? levelsCompleted_ + 1 : orders_.level;
    if (wanted <= 0) return highest;
    if (wanted > highest) {
        if (!warnedLocked_)
            Log::warning("autoplay: level ", wanted, " is locked on this profile; playing level ", highest);
        warnedLocked_ = true;
        return highest;
    }
    return wanted;
}

bool AutoplayMenu::chooseLevel(const UILevelSelection& levels, const EventSystem& events,
                               AutoplayDriver& driver, ScriptedInputSource& wheel) {
    const int level = wantedLevel(levels);
    if (level <= 0 || static_cast<std::size_t>(level) > levels.ref_levels().size()) return false;
    const ItemGameLevel* item = levels.ref_levels()[static_cast<std::size_t>(level - 1)].get();
    if (!item) return false;
    // Selecting and confirming take separate turns: the level is tapped first, and Next only once
    // the item shows as selected.
    if (!item->selectedShown()) {
        if (const Button* b = item->btn_Level.get()) return reach(b->gameObject(), events, driver, wheel);
        return false;
    }
    const Button* next = levels.btn_Next.get();
    if (!pressable(next)) return false;
    Log::info("autoplay: level ", level, " chosen");
    return driver.tap(next->gameObject(), events);
}

// True means the turn went into bringing the weapon up. When the weapon is already current the
// result is false, and the caller goes on to press its button. The index must be within the
// store's list, as it is not checked here.
bool AutoplayMenu::display(WeaponStore& store, std::size_t index, const EventSystem& events,
                           AutoplayDriver& driver, ScriptedInputSource& wheel) {
    const WeaponItem* item = store.weaponItems()[index].get();
    if (!item) return false;
    if (store.currentWeaponItem() == item) return false;
    if (const Button* b = item->btn_weapon.get()) return reach(b->gameObject(), events, driver, wheel);
    return false;
}

// Cash purchases come before videos. False means there was nothing to do or the press did not
// land, and step then moves on to equipAndGo.
bool AutoplayMenu::shop(Engine& engine, WeaponStore& store, const EventSystem& events, AutoplayDriver& driver,
                        ScriptedInputSource& wheel) {
    const auto& items = store.weaponItems();
    float bestOwned = 0.f;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && owned(items[i]->weaponAttributes)) bestOwned = std::max(bestOwned, worth(i));
    // The best gun the cash buys, when it beats what the bot has.
    const int cash = GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameCashKey);
    std::optional<std::size_t> buy;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const Weapon& w = items[i]->weaponAttributes;
        const WeaponPurchaseable& p = w.purchasingAttributes;
        if (owned(w) || !w.isWeaponPurchaseable || p.purchaseType != PurchaseType::Cash ||
            p.weaponPrice > cash)
            continue;
        // With an owned gun worth 10, 500 cash, and guns worth 25 for 400 and 40 for 900, the one
        // worth 25 is chosen. On equal worth the earlier position wins.
        if (worth(i) > bestOwned && (!buy || worth(i) > worth(*buy))) buy = i;
    }
    if (buy) {
        if (display(store, *buy, events, driver, wheel)) return true;
        Log::info("autoplay: buying ", items[*buy]->weaponAttributes.weaponName);
        return pressable(store.btn_SelectWeapon.get()) &&
               driver.tap(store.btn_SelectWeapon->gameObject(), events);
    }
    // Rewarded videos toward the locked gun nearest to unlocking.
    const AdsManager* ads = AdsManager::Instance.get();
    const AdsSdk* network = AdsSdk::find(engine);
    if (!orders_.takesRewardedVideos || videosThisVisit_ >= kVideosPerVisit || !ads ||
        !ads->HasRewardedVideo() || (network && network->busy()))
        return false;
    std::optional<std::size_t> target;
    int fewest = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const Weapon& w = items[i]->weaponAttributes;
        if (owned(w) || !w.isWeaponPurchaseable) continue;
        const WeaponPurchaseable& p = w.purchasingAttributes;
        // The stored count is taken from the number required: 5 required with 3 stored leaves 2.
        // The smallest remainder wins, and a tie keeps the earlier gun.
        const int left = p.videosCount - GameConfiguration::GetIntegerGameKeyValue(p.iAP.itemSKU);
        if (!target || left < fewest) {
            target = i;
            fewest = left;
        }
    }
    if (!target) return false;
    if (display(store, *target, events, driver, wheel)) return true;
    const Button* watch = store.btn_WatchVideo.get();
    if (!pressable(watch) || !driver.tap(watch->gameObject(), events)) return false;
    // Counted when the tap lands, not when a reward arrives, so the limit per visit applies to
    // videos started.
    ++videosThisVisit_;
    Log::info("autoplay: watching a video toward ", items[*target]->weaponAttributes.weaponName);
    return true;
}

// Normally takes a turn for each stage: show the gun, equip it, then press Next. Each call starts
// from the top and falls through the stages already done.
bool AutoplayMenu::equipAndGo(WeaponStore& store, const EventSystem& events, AutoplayDriver& driver,
                              ScriptedInputSource& wheel) {
    const auto& items = store.weaponItems();
    std::optional<std::size_t> gun;
    // The ordered gun counts only outside a campaign, and only if its index is in range and the
    // gun is owned.
    if (!orders_.campaign && orders_.weapon && *orders_.weapon >= 0 &&
        static_cast<std::size_t>(*orders_.weapon) < items.size() && items[std::size_t(*orders_.weapon)] &&
        owned(items[std::size_t(*orders_.weapon)]->weaponAttributes))
        gun = static_cast<std::size_t>(*orders_.weapon);
    // Otherwise the best gun owned.
    if (!gun) {
        for (std::size_t j = 0; j < items.size(); ++j)
            if (items[j] && owned(items[j]->weaponAttributes) && (!gun || worth(j) > worth(*gun))) gun = j;
    }
    if (!gun) return false;
    if (display(store, *gun, events, driver, wheel)) return true;
    // The label's text serves as the state here: only the exact word "Equip" leads to a tap, and
    // any other text falls through to Next. A change to that label must be matched here.
    if (pressable(store.btn_SelectWeapon.get()) && store.txt_WeaponPrice &&
        store.txt_WeaponPrice->text() == "Equip")
        return driver.tap(store.btn_SelectWeapon->gameObject(), events);
    if (!pressable(store.btn_Next.get())) return false;
    Log::info("autoplay: going into the mission with ", items[*gun]->weaponAttributes.weaponName);
    return driver.tap(store.btn_Next->gameObject(), events);
}

void AutoplayMenu::step(Engine& engine, const EventSystem& events, AutoplayDriver& driver,
                        ScriptedInputSource& wheel, double now) {
    if (now < nextTap_ || finished()) return;
    UIManager* menu = engine.findObjectOfType<UIManager>();
    if (!menu) return;
    // A video on screen takes every touch; wait for it.
    if (const AdsSdk* network = AdsSdk::find(engine); network && network->busy()) return;
    bool tapped = answerPopup(*menu, events, driver);
    UIScreen* screen = menu->activeScreen();
    if (!tapped && screen && !screen->isFading()) {
        const UIScreenType type = screen->screenID;
        // Leaving the store ends the visit, so the next entry resets the video count; repeated
        // steps inside the store keep it.
        if (type != UIScreenType::WeaponSelection) inStore_ = false;
        switch (type) {
        case UIScreenType::MainMenu:
            if (const UIMain* main = engine.findObjectOfType<UIMain>();
                main && pressable(main->btn_Play.get()))
                tapped = driver.tap(main->btn_Play->gameObject(), events);
            break;
        case UIScreenType::LevelSelection:
            if (const UILevelSelection* levels = engine.findObjectOfType<UILevelSelection>())
                tapped = chooseLevel(*levels, events, driver, wheel);
            break;
        case UIScreenType::WeaponSelection:
            if (!inStore_) videosThisVisit_ = 0;
            inStore_ = true;
            if (WeaponStore* store = engine.findObjectOfType<WeaponStore>()) {
                tapped = orders_.campaign && shop(engine, *store, events, driver, wheel);
                // Runs only when shop left the turn unused, which keeps a step to a single action.
                if (!tapped) tapped = equipAndGo(*store, events, driver, wheel);
            }
            break;
        case UIScreenType::Loading:
            break;
        default:
            // Settings or the currency store: back to where the bot was going.
            if (const Button* back = screen->backButton.get(); pressable(back))
                tapped = driver.tap(back->gameObject(), events);
            break;
        }
    }
    // The delay starts only after a used turn: acting at 12.0 blocks steps until 12.5, while a
    // step that achieved nothing may retry on the next call.
    if (tapped) nextTap_ = now + kTapRetrySeconds;
}

} // namespace strike
