#pragma once
// GameStoreManager: carries out a currency-store purchase. One instance for the whole game,
// reached as GameStoreManager::Instance() and kept across scene loads; it holds no state.
//
// A purchase takes the price from "dollars" (Cash) or "gold" (Gold) when the balance covers it
// (a balance equal to the price is enough), then adds the pack's quantity under its key and
// refreshes the menu's counters. Too little currency changes nothing and shows nothing.

#include "menu/Singleton.h"
#include "store/SubCategoryAttributes.h"

#include <string>

namespace strike {

class GameStoreManager : public Singleton<GameStoreManager> {
public:
    GameStoreManager() = default;
    GameStoreManager(const GameStoreManager& other) = default;

    void PurchaseProduct(const SubCategoryAttributes& item);
    void PurchaseByCash(const SubCategoryAttributes& item);
    void PurchaseByGold(const SubCategoryAttributes& item);
    // The menu's cash and gold counters, when a menu is loaded.
    void UpdateStats();
    // Packs are not granted for rewarded videos; kept for the store's callers.
    void WatchVideo(const std::string& str);

private:
    void purchaseFrom(const std::string& currencyKey, const SubCategoryAttributes& item);
};

} // namespace strike
