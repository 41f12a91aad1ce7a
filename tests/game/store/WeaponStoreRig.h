#pragma once
// A weapon selection screen for tests, built in code on the small menu of MenuRig: the store on
// the screen with its labels and buttons, a list button template with its marks, one showcase
// model per weapon, the loading screen Next leads to (which loads a small "GamePlay" scene), the
// showcase panel, and the simulated advertising network with the advertising manager. The weapons:
//   0 "Pistol"  free
//   1 "SMG"     1500 cash, 2 videos under "v_smg"
//   2 "Sniper"  60 gold,   3 videos under "v_sniper"
//   3 "Rifle"   3000 cash, 4 videos under "v_rifle"
//   4 "Rifle"   3000 cash, 4 videos under "v_rifle_twin" (shares its name, so its ownership, with 3)

#include "tests/game/menu/MenuRig.h"

#include "ads/AdsManager.h"
#include "menu/UILoading.h"
#include "platform/ads/SimulatedMediation.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Sprite.h"
#include "scenes/boot/BootScene.h"
#include "store/WeaponItem.h"
#include "store/WeaponStore.h"
#include "tests/game/store/TestSprite.h"

#include <memory>

namespace strike::test {

struct WeaponStoreRig : MenuRig {
    static inline const char* kNames[] = {"Pistol", "SMG", "Sniper", "Rifle", "Rifle"};

    SimulatedMediation& network;
    SceneManager& scenes;
    WeaponStore* store = nullptr;
    GameObject* showcase = nullptr;
    std::vector<GameObject*> models;
    std::shared_ptr<const Sprite> cash = testSprite("s");
    std::shared_ptr<const Sprite> gold = testSprite("s");

    explicit WeaponStoreRig(bool fill = true)
        : MenuRig({{UIScreenType::WeaponSelection, {}, true}, {UIScreenType::Loading, {}, false}}),
          network(static_cast<SimulatedMediation&>(
              AdsSdk::install(engine, std::make_unique<SimulatedMediation>(engine, settings(fill))))),
          scenes(engine.addService<SceneManager>(engine)) {
        addAdsManagerWithoutHandOver(engine, "test-key");
        scenes.registerScene(2, "GamePlay", [](SceneLoader& l) { l.scene().createObject("Mission"); });
        root.transform().find("Loading")->gameObject().addComponent<UILoading>();
        Transform& s = *root.transform().find("WeaponSelection");
        buildShowcase();
        WeaponStore& w = s.gameObject().addComponent<WeaponStore>();
        w.itemWeapon = &listTemplate(s);
        w.pnl_WeaponShowCase = &panel(s, "List").transform();
        w.spr_Cash = cash;
        w.spr_Gold = gold;
        w.txt_WeaponName = &label(s, "txt_WeaponName");
        w.txt_WeaponDamage = &label(s, "txt_WeaponDamage");
        w.txt_WeaponClip = &label(s, "txt_WeaponClip");
        w.txt_WeaponRange = &label(s, "txt_WeaponRange");
        GameObject& video = panel(s, "pnl_Video");
        w.pnl_Video = &video;
        w.txt_VideoCount = &label(video.transform(), "txt_VideoCount");
        w.btn_InfoVideo = &button(video.transform(), "Info", "btn_InfoVideo", {900.f, 200.f});
        w.btn_WatchVideo = &button(video.transform(), "Watch", "btn_WatchVideo", {1100.f, 200.f});
        Button& select = button(s, "Select", "btn_SelectWeapon", {900.f, 100.f});
        w.btn_SelectWeapon = &select;
        w.txt_WeaponPrice = select.transform().child(0)->gameObject().getComponent<Text>();
        GameObject& icon = panel(select.transform(), "img_WeaponPriceIcon");
        w.img_WeaponPriceIcon = &icon.addComponent<Image>();
        w.btn_Next = &button(s, "Next", "btn_Next", {1100.f, 100.f});
        addWeapons(w);
        store = &w;
    }

    static SimulatedMediationSettings settings(bool fill) {
        SimulatedMediationSettings s;
        s.fill = fill;
        s.availableAfter = 1.f;
        s.reloadAfter = 1.f;
        s.videoSeconds = 2.f;
        return s;
    }

    // Wakes the menu (the store builds its list at scene start) and lays the list buttons out in
    // a row, so a finger can reach each one.
    void open() {
        start();
        for (std::size_t i = 0; i < store->weaponItems().size(); ++i)
            item(i).getComponent<RectTransform>()->setAnchoredPosition({80.f + 120.f * float(i), 560.f});
        tick();
    }

    void run(float seconds) { tick(static_cast<int>(seconds / kMenuDt + 0.5f)); }

    // --- reading the screen ---
    WeaponItem& item(std::size_t i) { return *store->weaponItems().at(i); }
    bool selectedMark(std::size_t i) { return item(i).pnl_Selected->activeSelf(); }
    bool lockMark(std::size_t i) { return item(i).pnl_Locked->activeSelf(); }
    std::string priceLabel() { return store->txt_WeaponPrice->text(); }
    bool nextEnabled() { return store->btn_Next->interactable(); }
    bool selectEnabled() { return store->btn_SelectWeapon->interactable(); }
    bool videoPanel() { return store->pnl_Video->activeSelf(); }
    std::string videoCount() { return store->txt_VideoCount->text(); }
    int stored(const std::string& key) { return this->MenuRig::store->getInt(key, 0); }
    void set(const std::string& key, int value) { this->MenuRig::store->setInt(key, value); }
    int shownModel() {
        int shown = -1;
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) shown = shown == -1 ? int(i) : -2; // -2: more than one
        return shown;
    }
    std::string popupTitle() {
        return popup().transform().find("Title")->gameObject().getComponent<Text>()->text();
    }
    std::string popupText() {
        return popup().transform().find("Description")->gameObject().getComponent<Text>()->text();
    }
    UIPopup& popup() { return *manager->popup(); }
    // Whether the popup stands open (after its animation settled).
    bool popupOpen() { return popup().transform().localScale().x > 0.99f; }

    // --- a player's fingers ---
    // Taps weapon i's list button (the copies are reached by position, not by the shared names).
    void showWeapon(std::size_t i) {
        script.tap(0, item(i).getComponent<RectTransform>()->screenRect().center());
        tick(2);
    }
    void watchVideoToTheEnd() {
        tap("Watch");
        run(settings(true).videoSeconds + 0.5f);
    }

private:
    Text& label(Transform& parent, std::string name) {
        GameObject& o = panel(parent, std::move(name));
        return o.addComponent<Text>();
    }

    GameObject& listTemplate(Transform& s) {
        GameObject& o = engine.scene().createObject("itemWeapon", &s);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.setSizeDelta({100.f, 50.f});
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        WeaponItem& item = o.addComponent<WeaponItem>();
        item.btn_weapon = &b;
        GameObject& iconObject = engine.scene().createObject("img_Weapon", &o.transform());
        iconObject.addComponent<RectTransform>();
        item.img_Weapon = &iconObject.addComponent<Image>();
        item.pnl_Locked = &engine.scene().createObject("pnl_Locked", &o.transform());
        item.pnl_Selected = &engine.scene().createObject("pnl_Selected", &o.transform());
        o.setActive(false);
        return o;
    }

    void buildShowcase() {
        GameObject& panelObject = panel(root.transform(), "ShowcasePanel");
        panelObject.addComponent<CanvasGroup>().setAlpha(0.f);
        manager->wsFade = &panelObject.addComponent<FadeInOut>();
        showcase = &engine.scene().createObject("WeaponShowCase");
        manager->weaponShowCase = showcase;
        for (const char* name : kNames)
            models.push_back(&engine.scene().createObject(name, &showcase->transform()));
    }

    void addWeapons(WeaponStore& w) {
        struct Row {
            bool purchasable;
            PurchaseType currency;
            int price;
            const char* sku;
            int videos;
        };
        const Row rows[] = {{false, PurchaseType::Cash, 0, "", 0},
                            {true, PurchaseType::Cash, 1500, "v_smg", 2},
                            {true, PurchaseType::Gold, 60, "v_sniper", 3},
                            {true, PurchaseType::Cash, 3000, "v_rifle", 4},
                            {true, PurchaseType::Cash, 3000, "v_rifle_twin", 4}};
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            Weapon weapon;
            weapon.weaponName = kNames[i];
            weapon.weaponObj = models[i];
            weapon.weaponDamage = 10 + int(i);
            weapon.weaponClipSize = 20 + int(i);
            weapon.weaponRange = 30 + int(i);
            weapon.weaponIndex = int(i);
            weapon.isWeaponPurchaseable = rows[i].purchasable;
            weapon.purchasingAttributes = {
                rows[i].currency, rows[i].price, {rows[i].sku}, true, rows[i].videos};
            w.weapons.push_back(std::move(weapon));
        }
    }
};

} // namespace strike::test
