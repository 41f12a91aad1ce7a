/*
 * Reads the content folder's JSON files into one ContentLoadResult, adding problems to its single
 * error list instead of stopping at the first. Most files go the same way: readContentFile opens
 * and parses the file inside readGuarded, then hands the JSON to that file's reader, whose result
 * is stored in the content. Levels take a longer path, since they are checked against the enemy
 * names and against each other, so enemies.json has to be read before them. loadAdsContent reads
 * ads.json by itself, outside that pass.
 */
#include "scenes/content/ContentLoader.h"

#include "scenes/content/AdsReader.h"
#include "scenes/content/CrossPromotionReader.h"
#include "scenes/content/EnemyReader.h"
#include "scenes/content/JsonTextParser.h"
#include "scenes/content/LevelChecks.h"
#include "scenes/content/LevelReader.h"
#include "scenes/content/MenuReader.h"
#include "scenes/content/StoreReader.h"
#include "scenes/content/WeaponReader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace strike {
namespace {

// The parsed file, or nothing after reporting why it could not be read.
std::optional<Json> readJsonFile(const fs::path& dir, const std::string& relative,
                                 std::vector<ContentError>& errors) {
    const fs::path path = dir / relative;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        errors.push_back({relative, "", "file not found"});
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        errors.push_back({relative, "", "expected a file, found a folder or another kind of entry"});
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // Checked before opening, so an oversized file is never pulled into memory; exactly 4 MiB
    // (4194304 bytes) still passes.
    if (ec || size > kMaxContentFileBytes) {
        errors.push_back(
            {relative, "", ec ? "cannot read the file size" : "expected at most 4 MiB, found a larger file"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open leaves `in` failed. An empty file sets the fail bit on `text`
    // instead, so it still goes to the parser, as empty text.
    if (!in) {
        errors.push_back({relative, "", "cannot read the file"});
        return std::nullopt;
    }
    FileErrors fileErrors(relative, errors);
    return JsonTextParser::parse(text.str(), fileErrors);
}

// Runs one file's reading; whatever escapes it (out of memory, a fault in a reader) is that file's
// error, and the other files are still read.
template <class Read>
void readGuarded(const std::string& file, std::vector<ContentError>& errors, Read read) {
    // Problems reported before the exception stay in the list, and the exception adds one more
    // line for the whole file.
    try {
        read();
    } catch (const std::exception& error) {
        errors.push_back({file, "", std::string("cannot be read: ") + error.what()});
    } catch (...) {
        errors.push_back({file, "", "cannot be read: unexpected failure"});
    }
}

// Relative names of levels/*.json in file-name order; reports a missing folder.
std::vector<std::string> levelFiles(const fs::path& dir, std::vector<ContentError>& errors) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(dir / "levels", ec)) {
        errors.push_back({"levels", "", "folder not found"});
        return files;
    }
    for (fs::directory_iterator it(dir / "levels", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json")
            files.push_back("levels/" + it->path().filename().generic_string());
    }
    // An error while listing ends the loop above; the names found so far are kept and still read.
    if (ec) errors.push_back({"levels", "", "cannot list the folder: " + ec.message()});
    // Directory order is unspecified. Sorting fixes the order of the error lines and which of two
    // files with the same level number counts as its owner.
    std::sort(files.begin(), files.end());
    return files;
}

// Levels are numbered 1..N without gaps or repeats, and there are enough of them.
void checkLevelNumbers(const std::vector<std::pair<std::string, ParsedLevel>>& levels,
                       std::vector<ContentError>& errors) {
    std::map<int, std::string> owners;
    for (const auto& [file, parsed] : levels) {
        // A level whose number did not read has no place in the numbering, though it still counts
        // towards the minimum below.
        if (!parsed.numberRead) continue;
        const int number = parsed.level.number;
        // emplace keeps the first owner: with number 3 in both a.json and b.json, b.json gets the
        // error, which names a.json.
        auto [owner, inserted] = owners.emplace(number, file);
        if (!inserted)
            errors.push_back({file, "number",
                              "expected a unique level number, found " + std::to_string(number) + " again (" +
                                  owner->second + " has it)"});
    }
    const int highest = owners.empty() ? 0 : owners.rbegin()->first;
    const std::string numbering =
        " (levels are numbered 1 to " + std::to_string(highest) + " without gaps), found none";
    // One line per gap, not per missing number: a level numbered 1000000000 is one mistake.
    int previous = 0;
    // The map goes through the numbers in ascending order. With levels 1, 2 and 5, number 5
    // arrives while `previous` is 2, giving one line for "3 to 4"; with 1 and 3, `first` and
    // `last` are both 2 and the singular wording is used.
    for (const auto& [number, file] : owners) {
        if (number == previous + 1) {
            previous = number;
            continue;
        }
        const int first = previous + 1, last = number - 1;
        errors.push_back({"levels", "",
                          first == last ? "expected a level numbered " + std::to_string(first) + numbering
                                        : "expected levels numbered " + std::to_string(first) + " to " +
                                              std::to_string(last) + numbering});
        previous = number;
    }
    if (levels.size() < kMinimumLevels)
        errors.push_back({"levels", "",
                          "expected at least " + std::to_string(kMinimumLevels) + " levels, found " +
                              std::to_string(levels.size())});
}

// Reads one JSON file of the folder and hands it to `read` with the file's error list; a missing or
// unparsable file is reported by readJsonFile and leaves its content as it was.
template <class Read>
void readContentFile(const fs::path& dir, const std::string& file, ContentLoadResult& result, Read read) {
    readGuarded(file, result.errors, [&] {
        if (std::optional<Json> json = readJsonFile(dir, file, result.errors)) {
            FileErrors errors(file, result.errors);
            read(errors, *json);
        }
    });
}

void loadLevels(const fs::path& dir, ContentLoadResult& result) {
    // The names come from the enemies already read; when enemies.json gave no templates, the
    // levels are checked against an empty list.
    std::vector<std::string> enemyNames;
    for (const EnemyTemplateRecord& enemy : result.content.enemies)
        if (!enemy.name.empty()) enemyNames.push_back(enemy.name);
    std::vector<std::pair<std::string, ParsedLevel>> parsedLevels;
    for (const std::string& file : levelFiles(dir, result.errors)) {
        // A file that does not parse, or whose reading throws, adds no entry here, so its number
        // can also be reported as missing.
        readContentFile(dir, file, result, [&](FileErrors& errors, const Json& json) {
            ParsedLevel parsed = readLevel(errors, json);
            checkLevel(errors, parsed, enemyNames);
            parsedLevels.emplace_back(file, std::move(parsed));
        });
    }
    // Runs while each level is still paired with its file name, which the errors quote and the
    // content does not keep.
    checkLevelNumbers(parsedLevels, result.errors);
    for (auto& [file, parsed] : parsedLevels)
        result.content.levels.push_back(std::move(parsed.level));
    // Stable, so levels that share a number keep their file-name order.
    std::stable_sort(result.content.levels.begin(), result.content.levels.end(),
                     [](const LevelRecord& a, const LevelRecord& b) { return a.number < b.number; });
}

// A file that does not parse gives a default record, which loadAll stores; the reason is already
// in `errors` by then.
CrossPromotionRecord readCrossPromotion(const fs::path& dir, std::vector<ContentError>& errors) {
    std::optional<Json> json = readJsonFile(dir, kCrossPromotionFile, errors);
    if (!json) return {};
    FileErrors fileErrors(kCrossPromotionFile, errors);
    return readCrossPromotionFile(fileErrors, *json);
}

// The order of these calls is the order of the errors in the result.
void loadAll(const fs::path& dir, ContentLoadResult& result) {
    GameContent& c = result.content;
    readContentFile(dir, "enemies.json", result,
                    [&](FileErrors& e, const Json& json) { c.enemies = readEnemiesFile(e, json); });
    readContentFile(dir, "weapons.json", result, [&](FileErrors& e, const Json& json) {
        WeaponsFile weapons = readWeaponsFile(e, json);
        c.weapons = std::move(weapons.weapons);
        c.grenades = std::move(weapons.grenades);
    });
    loadLevels(dir, result);
    readContentFile(dir, "ads.json", result,
                    [&](FileErrors& e, const Json& json) { c.ads = readAdsFile(e, json); });
    readGuarded(kCrossPromotionFile, result.errors,
                [&] { c.crossPromotion = readCrossPromotion(dir, result.errors); });
    readContentFile(dir, "menu.json", result,
                    [&](FileErrors& e, const Json& json) { c.menu = readMenuFile(e, json); });
    readContentFile(dir, "store.json", result,
                    [&](FileErrors& e, const Json& json) { c.store = readStoreFile(e, json); });
}

} // namespace

ContentLoadResult loadContent(const fs::path& dir) {
    ContentLoadResult result;
    // readGuarded already covers single files; this catches what is thrown between them, such as
    // while listing the folder or checking the level numbers. The content read so far is still
    // returned.
    try {
        loadAll(dir, result);
    } catch (const std::exception& error) { // out of memory or a broken file system: still an error value
        result.errors.push_back({".", "", std::string("loadContent: ") + error.what()});
    } catch (...) {
        result.errors.push_back({".", "", "loadContent: unexpected failure"});
    }
    return result;
}

// Runs the complete load and drops the content, so it applies the same checks as a real load.
std::vector<ContentError> validateContent(const fs::path& dir) { return loadContent(dir).errors; }

AdsLoadResult loadAdsContent(const fs::path& dir) {
    AdsLoadResult result;
    try {
        if (std::optional<Json> json = readJsonFile(dir, "ads.json", result.errors)) {
            FileErrors errors("ads.json", result.errors);
            // If an exception comes first, `ads` keeps its default values and the error list says
            // why.
            result.ads = readAdsFile(errors, *json);
        }
    } catch (const std::exception& error) {
        result.errors.push_back({"ads.json", "", std::string("loadAdsContent: ") + error.what()});
    }
    return result;
}

} // namespace strike
