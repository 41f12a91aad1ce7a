#include "store/GameStoreManager.h"

#include "menu/UIManager.h"
#include "profile/GameConfiguration.h"

namespace strike {

void GameStoreManager::PurchaseProduct(const SubCategoryAttributes& item) {
    switch (item.purchaseType) {
    case PurchaseType::Gold:
        PurchaseByGold(item);
        return;
    case PurchaseType::Cash:
        PurchaseByCash(item);
        return;
    }
    // Any other currency buys nothing.
}

void GameStoreManager::PurchaseByCash(const SubCategoryAttributes& item) {
    purchaseFrom(GameConfiguration::gameCashKey, item);
}

void GameStoreManager::PurchaseByGold(const SubCategoryAttributes& item) {
    purchaseFrom(GameConfiguration::gameGoldKey, item);
}

void GameStoreManager::purchaseFrom(const std::string& currencyKey, const SubCategoryAttributes& item) {
    const int balance = GameConfiguration::GetIntegerGameKeyValue(currencyKey);
    if (balance < item.itemPrice) return;
    // The reduced balance is stored first, so a pack of the currency it costs adds to what is left.
    GameConfiguration::SetIntegerGameKeyValue(currencyKey, balance - item.itemPrice);
    GameConfiguration::SetVariableIntegerGameKeyValue(item.itemKey, item.itemQuantity);
    UpdateStats();
}

void GameStoreManager::UpdateStats() {
    // Only a loaded menu has counters; without one the look-up must not make a manager.
    if (Engine* engine = Engine::current(); engine && engine->findObjectOfType<UIManager>())
        UIManager::Instance()->UpdateValues();
}

void GameStoreManager::WatchVideo(const std::string&) {}

} // namespace strike
