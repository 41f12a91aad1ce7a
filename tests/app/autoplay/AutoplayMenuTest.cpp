// The bot in the real menu scene, built from the shipped content and driven with a fixed step:
// which level and gun it takes into the mission for its orders and the profile it finds, what it
// buys on a campaign, and that it gets there by taps alone (the gameplay scene is a stand-in here).

#include "app/autoplay/AutoplayBot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/menu/MenuScene.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace strike::test {
namespace {

// At this step a limit of 30 seconds is about 1800 ticks.
constexpr float kStep = 1.f / 60.f;

// Sets up one run of the bot from the menu to the mission. Members are destroyed in reverse order,
// so the engine and its services go before the store they were given.
struct MenuBotRun {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine{3};
    SceneManager* scenes = nullptr;
    AutoplayBot* bot = nullptr;

    // The orders are taken by value because the constructor adds the weapon worths before handing
    // them to the bot.
    MenuBotRun(AutoplayMode mode, AutoplayMenu::Orders orders, const std::map<std::string, int>& profile) {
        Log::setEcho(false);
        // The log is shared between runs; without this, a line from an earlier case could satisfy
        // a later case's Log::contains.
        Log::clear();
        engine.addService<Input>();
        scenes = &engine.addService<SceneManager>(engine);
        // Has to come before the menu scene is loaded, so that whatever reads the current store
        // finds this run's profile.
        PreferenceStore::setCurrent(store.get());
        store->setInt("default", 1);
        store->setInt("isPlayedOnce", 1);
        store->setInt("isRated", 1);
        // Applied after the fixed entries above, so a case that names one of those keys overrides
        // it.
        for (const auto& [key, value] : profile)
            store->setInt(key, value);
        const GameContent content = loadContent(defaultContentDirectory()).content;
        // Worth is damage per shot times the rate of fire: 8 pellets of 10 damage at a rate of 1.5
        // would give 120. Values are added in content order, so an index here is the weapon's
        // store position, the same number the cases expect in "selectedWeapon".
        for (const WeaponRecord& w : content.weapons)
            orders.weaponWorth.push_back(w.kit.damage * float(w.kit.pellets) * w.kit.fireRate);
        bot = &AutoplayBot::install(engine, mode);
        bot->followMenus(std::move(orders));
        scenes->registerScene(1, "MainMenu",
                              [](SceneLoader& l) { buildMenuScene(l, defaultContentDirectory()); });
        // An almost empty scene is enough, since reachMission recognises the mission by the
        // scene's name alone.
        scenes->registerScene(2, "GamePlay", [](SceneLoader& l) { l.scene().createObject("Mission"); });
        EXPECT_TRUE(scenes->loadSceneNow("MainMenu"));
    }
    ~MenuBotRun() { PreferenceStore::setCurrent(nullptr); }

    // Ticks until the mission scene is in, or `seconds` pass.
    bool reachMission(float seconds) {
        // The name is checked after each tick, so the run stops on the first tick that ends in the
        // mission scene and nothing is played there.
        for (int i = 0; i < int(seconds / kStep); ++i) {
            engine.tick(kStep);
            if (engine.scene().name() == "GamePlay") return true;
        }
        return false;
    }
    // A key that was never written reads as 0, which is why cases that list no cash expect 0
    // afterwards.
    int stored(const std::string& key) const { return store->getInt(key, 0); }
};

// Level 0 orders no particular level, and the bot then takes the highest unlocked one. Without a
// weapon the choice of gun is also left to the bot.
AutoplayMenu::Orders single(int level, std::optional<int> weapon = std::nullopt) {
    AutoplayMenu::Orders o;
    o.level = level;
    o.weapon = weapon;
    return o;
}

AutoplayMenu::Orders campaign() {
    AutoplayMenu::Orders o;
    o.campaign = true;
    return o;
}

TEST(AutoplayMenu, TapsItsWayIntoTheMissionWithTheLevelAndGunItsOrdersAndTheProfileAllow) {
    // Store positions in assets/weapons.json: 0 Service Pistol and 5 Whisper Sidearm are free; 1 Wasp
    // SMG costs 1500, 2 Ranger Carbine 3500, 3 Bulldog 6000, 4 Breacher 4500 cash.
    struct Case {
        const char* what;
        AutoplayMode mode;
        AutoplayMenu::Orders orders;
        std::map<std::string, int> profile;
        int level;
        int weapon;
        // The cash left once the mission is reached; it differs from the starting cash only where
        // the bot bought a gun.
        int dollarsAfter;
        std::vector<std::string> owns;
    };
    // Purchases follow worth, not price. With 5000 cash the bot could pay 4500 for the Breacher
    // but takes the Ranger Carbine, leaving 5000 - 3500 = 1500. With 4600 and the Ranger Carbine
    // already owned, the Breacher is affordable yet not bought, so the cash is unchanged. With
    // 1000 even the cheapest priced gun, at 1500, is out of reach, and the free gun at position 5
    // is used.
    const Case cases[] = {
        {"a new player's highest level and best free gun",
         AutoplayMode::Mission,
         single(0),
         {{"dollars", 500}},
         1,
         5,
         500,
         {}},
        {"an ordered level that is locked falls back to the highest unlocked",
         AutoplayMode::Mission,
         single(3),
         {{"dollars", 500}, {"Level 2", 1}},
         2,
         5,
         500,
         {}},
        {"the ordered level and an owned ordered gun",
         AutoplayMode::Mission,
         single(3, 1),
         {{"Level 3", 1}, {"Wasp SMG", 1}},
         3,
         1,
         0,
         {"Wasp SMG"}},
        {"an ordered gun not owned gives way to the best owned",
         AutoplayMode::Mission,
         single(1, 3),
         {},
         1,
         5,
         0,
         {}},
        {"a campaign buys the best gun its cash affords",
         AutoplayMode::Campaign,
         campaign(),
         {{"dollars", 5000}},
         1,
         2,
         1500,
         {"Ranger Carbine"}},
        {"a campaign buys nothing worse than what it owns",
         AutoplayMode::Campaign,
         campaign(),
         {{"dollars", 4600}, {"Ranger Carbine", 1}},
         1,
         2,
         4600,
         {"Ranger Carbine"}},
        {"a campaign short of cash keeps its free gun",
         AutoplayMode::Campaign,
         campaign(),
         {{"dollars", 1000}},
         1,
         5,
         1000,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuBotRun run(c.mode, c.orders, c.profile);
        // Game time, not real time. A failure here ends the whole test, so the cases after it do
        // not run.
        ASSERT_TRUE(run.reachMission(30.f)) << "the bot did not reach the mission";
        EXPECT_EQ(run.stored("SelectedLevel"), c.level);
        EXPECT_EQ(run.stored("selectedWeapon"), c.weapon);
        EXPECT_EQ(run.stored("dollars"), c.dollarsAfter);
        for (const std::string& gun : c.owns)
            EXPECT_EQ(run.stored(gun), 1) << gun;
        // At 6000 this gun costs more than any case's cash, the highest being 5000.
        EXPECT_EQ(run.stored("Bulldog Battle Rifle"), 0) << "nothing else was bought";
        // Evidence that the mission was entered through the menu's own loading step and not by a
        // direct scene change.
        EXPECT_TRUE(Log::contains("UILoading::LoadScene: loading \"GamePlay\" in the background"));
    }
}

} // namespace
} // namespace strike::test
