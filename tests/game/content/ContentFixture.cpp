/*
 * Builds a small valid content set as JSON values and puts it on disk in a scratch folder of its
 * own. The constructor only makes the folder and fills the values; nothing can be loaded until
 * write() is called. Tests alter the values before write(), or the files after it, because a
 * second write() puts the values back over such files. The values depend on one another, for
 * example spawners on template names, so a change here can add errors to many loader tests.
 */
#include "ContentFixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using nlohmann::json;

namespace strike::test {
namespace {

// Weapon 0 is not for sale and has no purchasingAttributes; the others cost cash and get "sku1",
// "sku2" and so on. weaponClipSize and kit.magazine are both 10 because the loader refuses a
// weapon where they differ.
json minimalWeapon(int index) {
    json weapon = json::parse(R"({
        "model": "gun", "icon": "gun", "weaponDamage": 10, "weaponClipSize": 10, "weaponRange": 20,
        "kit": {"magazine": 10, "reserve": 30, "fireRate": 5, "damage": 10, "range": 20}})");
    weapon["weaponName"] = "Gun " + std::to_string(index);
    weapon["isWeaponPurchaseable"] = index > 0;
    if (index > 0) {
        weapon["purchasingAttributes"] =
            json::parse(R"({"purchaseType": "cash", "weaponPrice": 100, "videosCount": 2})");
        weapon["purchasingAttributes"]["itemSKU"] = "sku" + std::to_string(index);
    }
    return weapon;
}

// The name doubles as the type. Spawners refer to a template by it, so "Soldier" has to stay in
// step with minimalLevel.
json minimalTemplate(const std::string& name) {
    json enemy = json::parse(R"({
        "model": "body", "hitPoints": 100, "eyeHeight": 1.5, "runSpeed": 5, "walkSpeed": 1,
        "shootRange": 10, "attackRange": 20, "damage": 5, "burstLength": 3, "fireRate": 6})");
    enemy["name"] = name;
    enemy["type"] = name;
    return enemy;
}

// Binary mode keeps line ends as given, which the tests on line and column numbers rely on. The
// parent folder must exist.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Catches a failed open as well, since writing to such a stream leaves it failed.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

// The floor's centre is at -0.25 with a height of 0.5, so its top is at y = 0, where the start,
// the spawner and the waypoints stand. It reaches 10 units each way from the origin. One spawner
// matches totalEnemiesCount 1, as a kill mission requires.
json minimalLevel(int number) {
    json level = json::parse(R"({
        "name": "Yard", "mission": "kill", "totalEnemiesCount": 1,
        "missionDetails": "Clear the yard.", "hintText": "Look behind the crate.",
        "start": {"position": [0, 0, -8]},
        "geometry": [
            {"kind": "box", "center": [0, -0.25, 0], "size": [20, 0.5, 20], "walkable": true},
            {"kind": "box", "name": "crate", "center": [4, 0.5, 0], "size": [1, 1, 1]}
        ],
        "spawners": [{"position": [0, 0, 6], "enemy": "Soldier", "waypointGroup": 0, "walkOnPatrol": true}],
        "waypointGroups": [{"points": [[0, 0, 6], [-5, 0, 6]]}],
        "triggers": [{"center": [0, 1, -6], "size": [2, 2, 2], "operation": "showHintMenu"}]})");
    level["number"] = number;
    return level;
}

ContentFixture::ContentFixture() {
    std::string pattern = (fs::temp_directory_path() / "strike-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    // Soldier is templates[0] and Dog templates[1]; expected error texts rely on this order.
    enemies["templates"] = json::array({minimalTemplate("Soldier"), minimalTemplate("Dog")});
    weapons["weapons"] = json::array();
    for (int i = 0; i < 6; ++i)
        weapons["weapons"].push_back(minimalWeapon(i));
    weapons["grenades"] = json::parse(R"([
        {"name": "Frag", "model": "frag", "kind": "frag", "fuse": 3, "radius": 5, "damage": 100},
        {"name": "Flash", "model": "flash", "kind": "flash", "fuse": 2, "radius": 8, "blindTime": 4}])");
    // Level n sits at index n - 1, so levels[2] is number 3 and goes to level03.json.
    for (int n = 1; n <= 8; ++n)
        levels.push_back(minimalLevel(n));
    ads = json::parse(R"({"appKey": "fixture-key", "fill": true, "availableAfter": 1.5, "videoSeconds": 4})");
    crossPromotion = {{"feedUrl", "https://feed.example/games.json"},
                      {"thumbnailBase", "https://files.example/s/"}};
    menu = json::parse(
        R"({"privacyPolicy": "https://example.org/privacy", "moreGames": "https://example.org/games",
                           "storeHost": "store.example.org", "sensitivityMin": 0.2})");
    // Cash for gold, gold for cash, and a category with no packs yet.
    store = json::parse(R"({"categories": [
        {"category": "Cash", "sprSelected": "tab_on", "sprUnSelected": "tab_off", "haveSubCategories": true,
         "subCategories": [{"itemName": "Pouch", "purchaseType": "gold", "itemQuantity": 500, "itemSprite": "cash",
                            "itemPrice": 5, "itemKey": "dollars",
                            "watchVideo": {"isItemAvaiableOnRewardedVideo": true, "totalVideosCount": 2}}]},
        {"category": "Gold", "sprSelected": "tab_on", "sprUnSelected": "tab_off", "sprCategoryIcon": "gold",
         "haveSubCategories": true,
         "subCategories": [{"itemName": "Handful", "purchaseType": "cash", "itemQuantity": 10,
                            "itemPrice": 2000, "itemKey": "gold"}]},
        {"category": "Offers", "sprSelected": "tab_on", "sprUnSelected": "tab_off", "haveSubCategories": false}]})");
}

ContentFixture::~ContentFixture() {
    std::error_code ec;
    // The overload with an error code does not throw for a file system error, which matters in a
    // destructor; a failed removal is ignored.
    fs::remove_all(dir, ec);
}

// Recreates the folders if they are gone, but deletes nothing: after levels gets shorter, the file
// of a dropped level from an earlier write() is still there.
void ContentFixture::write() const {
    fs::create_directories(dir / "levels");
    writeFile(dir / "enemies.json", enemies.dump(2));
    writeFile(dir / "weapons.json", weapons.dump(2));
    writeFile(dir / "ads.json", ads.dump(2));
    writeFile(dir / "crosspromotion.json", crossPromotion.dump(2));
    writeFile(dir / "menu.json", menu.dump(2));
    writeFile(dir / "store.json", store.dump(2));
    // The file name comes from the position, not from the level's own "number", so a test can make
    // the two disagree. The fixed "0" gives two digits up to the ninth level.
    for (std::size_t i = 0; i < levels.size(); ++i)
        writeFile(dir / "levels" / ("level0" + std::to_string(i + 1) + ".json"), levels[i].dump(2));
}

void ContentFixture::writeText(const std::string& relative, const std::string& text) const {
    writeFile(dir / relative, text);
}

// Takes a single file or a whole folder such as "levels"; a path that does not exist is no error.
void ContentFixture::remove(const std::string& relative) const { fs::remove_all(dir / relative); }

} // namespace strike::test
