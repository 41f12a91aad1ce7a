/*
 * Loads whole content folders and checks both the records that come out and the exact error texts.
 * The shipped assets and the untouched fixture must load without errors; from there, a table of
 * cases breaks the fixture and compares the complete error list, so an extra, missing or reordered
 * message fails too. Changes to JSON values come before ContentFixture::write(), changes to files
 * after it. Rewording a message or reordering the loader's checks means updating the texts here.
 */
#include "scenes/content/ContentLoader.h"

#include "ContentFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

using nlohmann::json;

// Keeps the order in which the loader reported the errors, so comparing the result checks the
// order as well.
std::vector<std::string> errorTexts(const ContentLoadResult& result) {
    std::vector<std::string> texts;
    for (const ContentError& error : result.errors)
        texts.push_back(error.toString());
    return texts;
}

// Four levels up from this source file is the project root. The path follows the source tree, so
// the test reads the assets there and not an installed copy.
std::filesystem::path shippedContent() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

TEST(ContentLoader, ShippedContentLoadsWithoutErrors) {
    const ContentLoadResult result = loadContent(shippedContent());
    // Compared with an empty list instead of testing ok(), so a failure prints the messages
    // themselves.
    EXPECT_EQ(errorTexts(result), std::vector<std::string>{});

    const GameContent& content = result.content;
    // Has to stop the test when it fails, because the next line takes the first level.
    ASSERT_GE(content.levels.size(), kMinimumLevels);
    const LevelRecord& first = content.levels[0];
    EXPECT_EQ(first.mission, MissionKind::Kill);
    EXPECT_GE(first.totalEnemiesCount, 4);
    EXPECT_LE(first.totalEnemiesCount, 6);
    const auto hasMission = [&](MissionKind kind) {
        return std::any_of(content.levels.begin(), content.levels.end(),
                           [&](const LevelRecord& level) { return level.mission == kind; });
    };
    EXPECT_TRUE(hasMission(MissionKind::Bomb));
    EXPECT_TRUE(hasMission(MissionKind::Hostage));
    ASSERT_GE(content.weapons.size(), 6u);
    EXPECT_EQ(content.weapons[5].kitNumber, 6); // the default secondary gun
    EXPECT_NE(content.findEnemy("Soldier"), nullptr);
    EXPECT_NE(content.findEnemy("Dog"), nullptr);
    // The currency store: cash for gold, gold for cash and at least one more kind of pack.
    ASSERT_GE(content.store.categories.size(), 3u);
    // The empty check is needed because all_of is true for an empty list, so a tab without packs
    // would otherwise pass.
    const auto sells = [&](std::size_t tab, WeaponRecord::Currency paidIn, std::string_view key) {
        const auto& packs = content.store.categories[tab].subCategories;
        return !packs.empty() && std::all_of(packs.begin(), packs.end(), [&](const StorePackRecord& p) {
            return p.purchaseType == paidIn && p.itemKey == key;
        });
    };
    EXPECT_TRUE(sells(0, WeaponRecord::Currency::Gold, "dollars")) << "tab 0 is the cash button's";
    EXPECT_TRUE(sells(1, WeaponRecord::Currency::Cash, "gold")) << "tab 1 is the gold button's";
    EXPECT_FALSE(content.store.categories[2].subCategories.empty());
}

// The baseline for the table below: if the plain fixture had an error of its own, it would turn up
// in the broken cases too.
TEST(ContentLoader, TheFixtureIsValidSoEachBrokenCaseShowsOnlyItsOwnError) {
    ContentFixture fixture;
    fixture.write();
    EXPECT_EQ(errorTexts(loadContent(fixture.dir)), std::vector<std::string>{});
}

TEST(ContentLoader, RecordsCarryTheFileValuesAndDefaults) {
    ContentFixture fixture;
    // Swaps the numbers of the first two files to show that the loaded list is sorted by level
    // number and not by file name.
    fixture.levels[0]["number"] = 2; // level01.json holds level 2 and level02.json level 1
    fixture.levels[1]["number"] = 1;
    // Appended after the floor and the crate, so it is geometry[2] of level 1. It leaves out
    // walkable and material to bring out their defaults.
    fixture.levels[1]["geometry"].push_back(
        json::parse(R"({"kind": "ramp", "center": [0, 1, 8], "size": [3, 0.4, 6], "yaw": 90, "rise": 2})"));
    fixture.weapons["weapons"][2]["kit"]["roundsPerReload"] = 1;
    // Set on the value that now carries number 1, so it shows up in levels[0] of the result.
    // reactionScale is left out on purpose.
    fixture.levels[1]["enemyTuning"] = json::parse(R"({"spreadScale": 2.5, "rangeScale": 0.7})");
    fixture.write();
    const ContentLoadResult result = loadContent(fixture.dir);
    // The message part runs only when the check fails, so front() is not called on the empty list
    // of a good load.
    ASSERT_TRUE(result.ok()) << errorTexts(result).front();

    const LevelRecord& level = result.content.levels[0];
    EXPECT_EQ(level.number, 1);
    EXPECT_FLOAT_EQ(level.enemyTuning.spreadScale, 2.5f);
    EXPECT_FLOAT_EQ(level.enemyTuning.reactionScale, 1.f); // left out: as the template
    EXPECT_FLOAT_EQ(level.enemyTuning.rangeScale, 0.7f);
    // This is level 2, read from level01.json, which has no enemyTuning at all.
    EXPECT_TRUE(result.content.levels[1].enemyTuning.isDefault());
    ASSERT_EQ(level.geometry.size(), 3u);
    const GeometryRecord& ramp = level.geometry[2];
    EXPECT_EQ(ramp.kind, GeometryRecord::Kind::Ramp);
    EXPECT_FLOAT_EQ(ramp.yaw, 90.f);
    EXPECT_FLOAT_EQ(ramp.rise, 2.f);
    // False although the floor in the same level is walkable: geometry has to ask for it.
    EXPECT_FALSE(ramp.walkable);
    EXPECT_EQ(ramp.material, "concrete");
    const SpawnerRecord& spawner = level.levelEnemies.spawners[0];
    EXPECT_EQ(spawner.waypointGroup, 0);
    EXPECT_TRUE(spawner.walkOnPatrol);
    EXPECT_EQ(spawner.enemy, "Soldier");
    EXPECT_EQ(level.startPosition, glm::vec3(0.f, 0.f, -8.f));
    EXPECT_EQ(level.triggers[0].operation, "showHintMenu");
    EXPECT_TRUE(level.triggers[0].once);

    const std::vector<WeaponRecord>& weapons = result.content.weapons;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        // Both numbers come from the position in the file: the third weapon has index 2 and kit
        // number 3.
        EXPECT_EQ(weapons[i].weaponIndex, static_cast<int>(i));
        EXPECT_EQ(weapons[i].kitNumber, static_cast<int>(i) + 1);
    }
    // Weapon 1 does not name roundsPerReload and gets its magazine of 10, while weapon 2 keeps the
    // 1 set above.
    EXPECT_EQ(weapons[1].kit.roundsPerReload, 10); // a full magazine when not given
    EXPECT_EQ(weapons[2].kit.roundsPerReload, 1);
    EXPECT_EQ(weapons[3].purchasingAttributes.itemSKU, "sku3");
    EXPECT_EQ(result.content.grenades[1].kind, GrenadeRecord::Kind::Flash);

    // store.json: tabs in file order, packs with their currency and the optional fields' defaults.
    const StoreRecord& store = result.content.store;
    ASSERT_EQ(store.categories.size(), 3u);
    EXPECT_EQ(store.categories[1].category, "Gold");
    EXPECT_EQ(store.categories[1].sprCategoryIcon, "gold");
    EXPECT_FALSE(store.categories[2].haveSubCategories);
    EXPECT_TRUE(store.categories[2].subCategories.empty());
    const StorePackRecord& pouch = store.categories[0].subCategories.at(0);
    EXPECT_EQ(pouch.purchaseType, WeaponRecord::Currency::Gold);
    EXPECT_EQ(pouch.itemQuantity, 500);
    EXPECT_EQ(pouch.itemPrice, 5);
    EXPECT_EQ(pouch.itemKey, "dollars");
    EXPECT_TRUE(pouch.isItemAvaiableOnRewardedVideo);
    EXPECT_EQ(pouch.totalVideosCount, 2);
    const StorePackRecord& handful = store.categories[1].subCategories.at(0);
    EXPECT_EQ(handful.purchaseType, WeaponRecord::Currency::Cash);
    // The fixture's second pack names neither a sprite nor a watchVideo block, so it shows the
    // defaults for both.
    EXPECT_EQ(handful.itemSprite, "");
    EXPECT_FALSE(handful.isItemAvaiableOnRewardedVideo);

    // ads.json, read in the whole pass and on its own at the start of a run alike.
    const AdsLoadResult alone = loadAdsContent(fixture.dir);
    ASSERT_TRUE(alone.ok());
    // Both loads go through the same checks, so a default applied in only one of them would be
    // noticed.
    for (const AdsRecord* ads : {&result.content.ads, &alone.ads}) {
        EXPECT_EQ(ads->appKey, "fixture-key");
        EXPECT_TRUE(ads->network.fill);
        EXPECT_FLOAT_EQ(ads->network.availableAfter, 1.5f);
        EXPECT_FLOAT_EQ(ads->network.reloadAfter, 2.f); // the default when not given
        EXPECT_FLOAT_EQ(ads->network.videoSeconds, 4.f);
    }
    const MenuRecord& menu = result.content.menu;
    EXPECT_EQ(menu.privacyPolicyAddress, "https://example.org/privacy");
    EXPECT_EQ(menu.moreGamesAddress, "https://example.org/games");
    EXPECT_EQ(menu.storeHost, "store.example.org");
    EXPECT_FLOAT_EQ(menu.sensitivityMin, 0.2f);
    EXPECT_FLOAT_EQ(menu.sensitivityMax, 1.f); // the default when not given
}

// The objects a bomb mission needs, so the case that uses them is left with its missing timer as
// the only error.
json bombObjects() {
    return json::parse(R"([
        {"kind": "bombPickup", "position": [5, 0, 5]}, {"kind": "plantingPlace", "position": [-5, 0, 5]},
        {"kind": "plantedBomb", "position": [-5, 0, 5]}, {"kind": "explosion", "position": [-5, 1, 5]}])");
}

// One way to break the fixture. Either function may be left empty, and the test then skips that
// step.
struct BrokenCase {
    const char* what;
    std::function<void(ContentFixture&)> breakIt; // runs on the values before they are written
    // For what a JSON value cannot express: files that are missing or hold text that does not
    // parse.
    std::function<void(const ContentFixture&)> afterWrite;
    // The complete list in the order of reporting, one entry per error.
    std::vector<std::string> expected;
};

const BrokenCase kBrokenCases[] = {
    {"a string where an integer belongs",
     [](ContentFixture& f) { f.levels[2]["totalEnemiesCount"] = "ten"; },
     {},
     {R"(levels/level03.json: totalEnemiesCount: expected an integer of at least 0, found a string ("ten"))"}},
    {"a required field left out",
     [](ContentFixture& f) { f.levels[1].erase("missionDetails"); },
     {},
     {"levels/level02.json: missionDetails: missing required field (expected a non-empty string)"}},
    {"a misspelt field",
     [](ContentFixture& f) { f.levels[0]["spawners"][0]["hitpoint"] = 5; },
     {},
     {R"(levels/level01.json: spawners[0].hitpoint: unknown field (did you mean "hitPoints"?))"}},
    {"a difficulty scale out of bounds",
     [](ContentFixture& f) { f.levels[0]["enemyTuning"] = json::parse(R"({"reactionScale": 0})"); },
     {},
     {"levels/level01.json: enemyTuning.reactionScale: expected a number from 0.1 to 10, found a number "
      "(0)"}},
    {"a waypoint group index past the end",
     [](ContentFixture& f) { f.levels[0]["spawners"][0]["waypointGroup"] = 4; },
     {},
     {"levels/level01.json: spawners[0].waypointGroup: expected an index into waypointGroups (0 to 0), found "
      "4"}},
    {"two levels with the same number",
     [](ContentFixture& f) { f.levels[4]["number"] = 4; },
     {},
     {"levels/level05.json: number: expected a unique level number, found 4 again (levels/level04.json has "
      "it)",
      "levels: expected a level numbered 5 (levels are numbered 1 to 8 without gaps), found none"}},
    {"a level numbered a billion: one line for the gap, not one per missing number",
     [](ContentFixture& f) { f.levels[7]["number"] = 1000000000; },
     {},
     {"levels: expected levels numbered 8 to 999999999 (levels are numbered 1 to 1000000000 without gaps), "
      "found none"}},
    {"broken JSON syntax",
     {},
     [](const ContentFixture& f) { f.writeText("weapons.json", "{\n  \"weapons\": [\n  }\n"); },
     {"weapons.json: invalid JSON at line 3, column 3: syntax error while parsing value - unexpected '}'; "
      "expected '[', '{', or a literal"}},
    {"a missing file",
     {},
     [](const ContentFixture& f) { f.remove("enemies.json"); },
     {"enemies.json: file not found"}},
    {"an empty content folder",
     {},
     [](const ContentFixture& f) {
         // The other files stay, so they add no errors. The missing levels folder gives two lines:
         // the folder itself and the count of 0 levels.
         f.remove("enemies.json");
         f.remove("weapons.json");
         f.remove("levels");
     },
     {"enemies.json: file not found", "weapons.json: file not found", "levels: folder not found",
      "levels: expected at least 8 levels, found 0"}},
    {"a file that is not an object",
     {},
     [](const ContentFixture& f) { f.writeText("levels/level04.json", "[1, 2]"); },
     {"levels/level04.json: expected an object, found an array of 2 values",
      "levels: expected a level numbered 4 (levels are numbered 1 to 8 without gaps), found none"}},
    {"too few levels",
     {},
     [](const ContentFixture& f) { f.remove("levels/level08.json"); },
     {"levels: expected at least 8 levels, found 7"}},
    {"too few weapons",
     [](ContentFixture& f) { f.weapons["weapons"].erase(5); },
     {},
     {"weapons.json: weapons: expected at least 6 weapons (the secondary gun is kit weapon 6), found 5"}},
    {"a size of zero",
     [](ContentFixture& f) {
         // geometry[1] is the crate and the middle number its height, hence size[1] in the
         // message.
         f.levels[0]["geometry"][1]["size"] = {1, 0, 1};
     },
     {},
     {"levels/level01.json: geometry[1].size[1]: expected a number greater than 0 and of at most 1000, found "
      "a "
      "number (0)"}},
    // Magnitudes that physics, navigation or the crowd cannot hold.
    {"a geometry centre at 1e37",
     [](ContentFixture& f) {
         // 1e37 still fits a float, so the range of 100000 is what refuses it, unlike the yaw of
         // 1e300 further down. The start and the spawner stand on this floor, yet only the range
         // error is expected.
         f.levels[0]["geometry"][0]["center"] = {1e37, 0, 0};
     },
     {},
     {"levels/level01.json: geometry[0].center[0]: expected a number from -100000 to 100000, found a number "
      "(1e+37)"}},
    {"a box a billion units long",
     [](ContentFixture& f) {
         // Only the third number is out of bounds; the 1 in the other two is accepted, so one
         // error is expected.
         f.levels[1]["geometry"][1]["size"] = {1, 1, 1e9};
     },
     {},
     {"levels/level02.json: geometry[1].size[2]: expected a number greater than 0 and of at most 1000, found "
      "a "
      "number (1000000000.0)"}},
    {"a trigger volume at 1e37 and as large",
     [](ContentFixture& f) {
         // Two bad fields in one trigger give two errors, centre before size.
         f.levels[2]["triggers"][0]["center"] = {0, 1e37, 0};
         f.levels[2]["triggers"][0]["size"] = {1e37, 1, 1};
     },
     {},
     {"levels/level03.json: triggers[0].center[1]: expected a number from -100000 to 100000, found a number "
      "(1e+37)",
      "levels/level03.json: triggers[0].size[0]: expected a number greater than 0 and of at most 1000, found "
      "a "
      "number (1e+37)"}},
    {"geometry spread wider than the navigation mesh covers",
     [](ContentFixture& f) {
         // A copy of the 1-unit crate moved to x = 900. The centre and size are each within their
         // limits; only the extent is too large: from the floor's edge at -10 to 900.5 makes
         // 910.5. The height of 1.5 runs from the floor's underside at -0.5 to the crate's top at
         // 1.
         json far = f.levels[3]["geometry"][1];
         far["center"] = {900, 0.5, 0};
         f.levels[3]["geometry"].push_back(far);
     },
     {},
     {"levels/level04.json: geometry: expected static geometry within 819.2 units each way (what the "
      "navigation "
      "mesh can cover), found 910.5 x 1.5 x 20"}},
    {"an enemy a thousand units wide",
     [](ContentFixture& f) { f.enemies["templates"][0]["bodyRadius"] = 1000; },
     {},
     {"enemies.json: templates[0].bodyRadius: expected a number greater than 0 and of at most 2, found a "
      "number "
      "(1000)"}},
    {"a turn beyond what a float holds",
     [](ContentFixture& f) { f.levels[4]["geometry"][0]["yaw"] = 1e300; },
     {},
     {"levels/level05.json: geometry[0].yaw: expected a number that fits a float (at most about ±3.4e38), "
      "found "
      "a number (1e+300)"}},
    {"an unknown enemy template",
     [](ContentFixture& f) { f.levels[5]["spawners"][0]["enemy"] = "Sodlier"; },
     {},
     {R"(levels/level06.json: spawners[0].enemy: expected "random" or an enemy template name ("Soldier" or "Dog"), found "Sodlier")"}},
    {"a kill mission with fewer spawners than enemies",
     [](ContentFixture& f) { f.levels[6]["totalEnemiesCount"] = 3; },
     {},
     {"levels/level07.json: spawners: expected 3 spawners (one per enemy of totalEnemiesCount in a kill "
      "mission), "
      "found 1"}},
    {"a start point off the floor",
     [](ContentFixture& f) {
         // The floor ends at z = -10, so nothing lies under this point.
         f.levels[7]["start"]["position"] = {0, 0, -30};
     },
     {},
     {"levels/level08.json: start.position: expected a point standing on walkable geometry, found none under "
      "(0, 0, -30)"}},
    {"a spawner floating above the floor",
     [](ContentFixture& f) {
         // The floor is below this point, but 5 units down, so being above walkable geometry is
         // not enough: the point has to stand on it.
         f.levels[1]["spawners"][0]["position"] = {0, 5, 6};
     },
     {},
     {"levels/level02.json: spawners[0].position: expected a point standing on walkable geometry, found none "
      "under "
      "(0, 5, 6)"}},
    {"a spawner inside a crate",
     [](ContentFixture& f) {
         // The crate covers x 3.5 to 4.5 and z -0.5 to 0.5 and rests on the floor. The point is
         // therefore at floor height and passes the standing check, but lies inside the box.
         f.levels[0]["spawners"][0]["position"] = {4, 0, 0};
     },
     {},
     {R"(levels/level01.json: spawners[0].position: expected a point in open space, found it inside geometry[1] ("crate"))"}},
    {"an advertising file without a key, with a negative delay and a misspelt field",
     [](ContentFixture& f) {
         // Three different faults in one file, all reported in one load; the unknown field comes
         // last.
         f.ads.erase("appKey");
         f.ads["reloadAfter"] = -1;
         f.ads["vidoeSeconds"] = 3;
     },
     {},
     {"ads.json: appKey: missing required field (expected a non-empty string)",
      "ads.json: reloadAfter: expected a number from 0 to 600, found a number (-1)",
      R"(ads.json: vidoeSeconds: unknown field (did you mean "videoSeconds"?))"}},
    {"a missing advertising file",
     {},
     [](const ContentFixture& f) { f.remove("ads.json"); },
     {"ads.json: file not found"}},
    {"menu addresses that are not https, a store host with a path and an empty slider range",
     [](ContentFixture& f) {
         // Each address breaks a different rule: the scheme here, a space in the next one and a
         // path after the host in the third.
         f.menu["privacyPolicy"] = "http://example.org/privacy";
         f.menu["moreGames"] = "https://example.org/more games";
         f.menu["storeHost"] = "store.example.org/apps";
         // Both values are within 0 to 1 on their own. Only the pair is wrong, and the message
         // names the maximum.
         f.menu["sensitivityMin"] = 0.6;
         f.menu["sensitivityMax"] = 0.4;
     },
     {},
     {R"(menu.json: privacyPolicy: expected an https address without spaces or control characters, got "http://example.org/privacy")",
      R"(menu.json: moreGames: expected an https address without spaces or control characters, got "https://example.org/more games")",
      R"(menu.json: storeHost: expected a host name such as "play.google.com" (letters, digits, '-' and '.'), got "store.example.org/apps")",
      "menu.json: sensitivityMax: expected a maximum above sensitivityMin (0.6), got 0.4"}},
    {"a menu file without its addresses, with a slider past 1 and a misspelt field",
     [](ContentFixture& f) {
         f.menu.erase("moreGames");
         f.menu.erase("storeHost");
         f.menu["sensitivityMax"] = 2.5;
         // Added beside the correct privacyPolicy, which stays, so the misspelling gives an
         // unknown field error and no missing one.
         f.menu["privacyPolicyy"] = "https://example.org";
     },
     {},
     {"menu.json: moreGames: missing required field (expected a non-empty string)",
      "menu.json: storeHost: missing required field (expected a non-empty string)",
      "menu.json: sensitivityMax: expected a number from 0 to 1, found a number (2.5)",
      R"(menu.json: privacyPolicyy: unknown field (did you mean "privacyPolicy"?))"}},
    {"a missing menu file",
     {},
     [](const ContentFixture& f) { f.remove("menu.json"); },
     {"menu.json: file not found"}},
    {"a store with one category, a pack that adds nothing and a misspelt field",
     [](ContentFixture& f) {
         json& categories = f.store["categories"];
         // The first category is copied into the new array before the old one is replaced. The
         // reference stays good because the value changes in place, so the next lines edit the
         // copy that is left.
         categories = json::array({categories[0]});
         categories[0]["subCategories"][0]["itemQuantity"] = 0;
         // itemKey is still present, so this adds just the unknown field. The error about the
         // number of categories follows those inside the category.
         categories[0]["subCategories"][0]["itemKee"] = "gold";
     },
     {},
     {"store.json: categories[0].subCategories[0].itemQuantity: expected an integer of at least 1, found a "
      "number (0)",
      R"(store.json: categories[0].subCategories[0].itemKee: unknown field (did you mean "itemKey"?))",
      "store.json: categories: expected at least 2 categories (the store opens on the second tab), found 1"}},
    {"two store categories of one name and packs missing where the category says it has them",
     [](ContentFixture& f) {
         json& categories = f.store["categories"];
         // The first category already has this name, so the message points back to categories[0].
         categories[2]["category"] = "Cash";
         // The third category has no subCategories, which is fine while this flag is false and an
         // error once it is true.
         categories[2]["haveSubCategories"] = true;
     },
     {},
     {"store.json: categories[2].subCategories: missing required field (expected an array)",
      R"(store.json: categories[2].category: expected a unique value (a pack panel is found by its category), found "Cash" again (categories[0] has it))"}},
    {"a missing store file",
     {},
     [](const ContentFixture& f) { f.remove("store.json"); },
     {"store.json: file not found"}},
    {"an unknown scene operation",
     [](ContentFixture& f) { f.levels[0]["triggers"][0]["operation"] = "showHint"; },
     {},
     {R"(levels/level01.json: triggers[0].operation: expected a known scene operation, found "showHint" (did you mean "showHintMenu"?))"}},
    {"a bomb mission without its bomb timer",
     [](ContentFixture& f) {
         // Turns a kill level into a bomb level that is complete except for the timer, so no other
         // bomb rule adds an error.
         json& level = f.levels[3];
         level["mission"] = "bomb";
         level["objectives"] = bombObjects();
         // This trigger surrounds the bomb pickup at (5, 0, 5) and the next one the planting place
         // at (-5, 0, 5), matching bombObjects().
         level["triggers"].push_back(
             json::parse(R"({"center": [5, 1, 5], "size": [2, 2, 2], "operation": "pickupBomb"})"));
         level["triggers"].push_back(
             json::parse(R"({"center": [-5, 1, 5], "size": [2, 2, 2], "operation": "enablePlantBomb"})"));
     },
     {},
     {R"(levels/level04.json: timers: expected a timer calling "detotanteBomb" in a bomb mission, found none)"}},
    {"a bomb operation in a kill mission",
     [](ContentFixture& f) {
         // One timer with two faults, since both its operation and its start condition belong to a
         // bomb mission; each gets its own line.
         f.levels[2]["timers"] =
             json::parse(R"([{"operation": "detotanteBomb", "seconds": 5, "startsWhen": "bombPlanted"}])");
     },
     {},
     {R"(levels/level03.json: timers[0].operation: expected an operation a kill mission can run, found "detotanteBomb" (it needs a bomb mission))",
      R"(levels/level03.json: timers[0].startsWhen: expected "levelStart" or "missionStart" in a kill mission (only a bomb mission plants), found "bombPlanted")"}},
    {"a shown clip size that is not the magazine",
     [](ContentFixture& f) { f.weapons["weapons"][3]["weaponClipSize"] = 12; },
     {},
     {"weapons.json: weapons[3].weaponClipSize: expected 10 (kit.magazine), found 12"}},
    {"more-games addresses that are not https, lack the folder's '/' or are missing",
     [](ContentFixture& f) {
         f.crossPromotion["feedUrl"] = "http://10.1.2.3/feed.json";
         // A proper https address whose only fault is the missing final slash.
         f.crossPromotion["thumbnailBase"] = "https://files.example/s";
     },
     {},
     {R"(crosspromotion.json: feedUrl: expected an https address (or http to 127.0.0.1), found "http://10.1.2.3/feed.json")",
      R"(crosspromotion.json: thumbnailBase: expected an address ending in '/', found "https://files.example/s")"}},
    {"a missing more-games address",
     [](ContentFixture& f) { f.crossPromotion.erase("thumbnailBase"); },
     {},
     {"crosspromotion.json: thumbnailBase: missing required field (expected a non-empty string)"}},
};

// Each case gets a new fixture and folder, so a broken value or file cannot affect the next case.
TEST(ContentLoader, EachBrokenFileYieldsItsExactError) {
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.what);
        ContentFixture fixture;
        // Calling an empty std::function throws, hence the checks here and after the write.
        if (c.breakIt) c.breakIt(fixture);
        // Has to come between the two steps: the values must be changed before they are written,
        // and a write after afterWrite would restore the files it broke.
        fixture.write();
        if (c.afterWrite) c.afterWrite(fixture);
        EXPECT_EQ(errorTexts(loadContent(fixture.dir)), c.expected);
    }
}

TEST(ContentLoader, NumbersBeyondDoubleRangeAndRepeatedKeysAreNamedWithTheirLineBesideOtherFilesErrors) {
    ContentFixture fixture;
    // An ordinary value error in another file, to show that the two problems in the level texts do
    // not hide it.
    fixture.enemies["templates"][0]["bodyRadius"] = 100;
    fixture.write();
    fixture.writeText("levels/level01.json", "{\n  \"number\": 1e400\n}\n");
    // Level 2 as written, with its number given again on a last line of its own.
    std::string text = fixture.levels[1].dump(2);
    // Cuts the closing brace of the whole object, the last one in the text, so that another member
    // can be added before a new brace.
    text.erase(text.rfind('}'));
    text += ",\n  \"number\": 2\n}\n";
    const auto repeatLine = std::count(text.begin(), text.end(), '\n') - 1;
    fixture.writeText("levels/level02.json", text);

    // Level 1 is lost, which gives both the gap and the count of 7. Level 2 still counts among
    // those 7 in spite of its repeated key.
    EXPECT_EQ(
        errorTexts(loadContent(fixture.dir)),
        (std::vector<std::string>{
            "enemies.json: templates[0].bodyRadius: expected a number greater than 0 and of at most 2, found "
            "a number (100)",
            "levels/level01.json: number: expected a number within about ±1.8e308, found 1e400 (line 2, "
            "column 13)",
            "levels/level02.json: number: expected each key once in an object, found \"number\" again "
            "(line " +
                std::to_string(repeatLine) + ")",
            "levels: expected a level numbered 1 (levels are numbered 1 to 8 without gaps), found none",
            "levels: expected at least 8 levels, found 7",
        }));
}

// Mixes faults in values, a missing file and a syntax error, and expects them file by file:
// enemies, weapons, then the levels.
TEST(ContentLoader, CollectsEveryErrorOfEveryFileInOnePass) {
    ContentFixture fixture;
    fixture.levels[2]["totalEnemiesCount"] = "ten";
    fixture.levels[2]["geometry"][0]["colour"] = {1, 0, 0};
    // The floor reaches only to x = 10, so there is nothing to stand on here.
    fixture.levels[4]["start"]["position"] = {50, 0, 0};
    fixture.write();
    // The spawners still name "Soldier", but no unknown template errors are expected: the missing
    // file is reported once, without errors that merely follow from it.
    fixture.remove("enemies.json");
    // The stray brace is the 14th character, hence column 14 in the expected text.
    fixture.writeText("weapons.json", "{\"weapons\": [}");

    const ContentLoadResult result = loadContent(fixture.dir);
    EXPECT_EQ(
        errorTexts(result),
        (std::vector<std::string>{
            "enemies.json: file not found",
            "weapons.json: invalid JSON at line 1, column 14: syntax error while parsing value - unexpected "
            "'}'; "
            "expected '[', '{', or a literal",
            R"(levels/level03.json: totalEnemiesCount: expected an integer of at least 0, found a string ("ten"))",
            R"(levels/level03.json: geometry[0].colour: unknown field (did you mean "color"?))",
            "levels/level05.json: start.position: expected a point standing on walkable geometry, found none "
            "under "
            "(50, 0, 0)",
        }));
    // Levels 3 and 5 have errors and are still in the list, so a caller has to look at the errors
    // and not judge by the number of levels.
    EXPECT_EQ(result.content.levels.size(), 8u); // what could be read is still there
}

} // namespace
} // namespace strike::test
