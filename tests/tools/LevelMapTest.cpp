// Level thumbnails read their level through the game's own level reader: a level the game would
// refuse stops the generator with the file and the field named.
#include "Pictures.h"
#include "Programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

const std::string kRepo = ASSETGEN_REPO_DIR;

std::string shippedLevel() {
    std::ifstream in(kRepo + "/assets/levels/level01.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The map of `text` written as levels/map.json in a folder of its own.
Canvas mapOf(const PrivateTempDir& dir, const std::string& text) {
    fs::create_directories(dir.path() / "levels");
    std::ofstream(dir.path() / "levels" / "map.json", std::ios::binary) << text;
    return levelMap(Json{{"level", "levels/map.json"}}, PictureContext{dir.path().string(), 1});
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelMap, DrawsALevelTheGameReads) {
    PrivateTempDir dir;
    const Canvas map = mapOf(dir, shippedLevel());
    EXPECT_EQ(map.width(), 256);
    EXPECT_EQ(map.height(), 160);
}

TEST(LevelMap, ALevelTheGameRefusesStopsWithTheFileAndField) {
    const std::string level = shippedLevel();
    struct Case {
        const char* what;
        std::string text;
        std::string message; // how the error starts
    };
    const Case cases[] = {
        {"a size of the wrong type", replaced(level, R"("size": [60, 0.5, 60])", R"("size": "big")"),
         "levels/map.json: geometry[0].size: "},
        {"an unknown material", replaced(level, R"("material": "dirt")", R"("material": "marble")"),
         "levels/map.json: geometry[0].material: "},
        {"broken JSON", level.substr(0, level.size() / 2), "levels/map.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrivateTempDir dir;
        try {
            mapOf(dir, c.text);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    PrivateTempDir empty;
    EXPECT_THROW(levelMap(Json{{"level", "levels/none.json"}}, PictureContext{empty.path().string(), 1}),
                 std::runtime_error);
}

} // namespace
} // namespace assetgen
