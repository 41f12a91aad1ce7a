#pragma once
// ContentFixture: a scratch content folder holding a small valid content set (8 one-room levels,
// 6 weapons, the two grenades, the two enemy templates, the advertising settings, the more-games
// addresses and three store categories) as JSON values. A test breaks it in one place, writes it and loads
// it. The folder is removed with the fixture.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace strike::test {

class ContentFixture {
public:
    ContentFixture();
    ~ContentFixture();
    ContentFixture(const ContentFixture&) = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    // Writes enemies.json, weapons.json, ads.json, crosspromotion.json, menu.json, store.json and
    // levels/levelNN.json from the values below.
    void write() const;
    // Replaces one file (relative to dir) with raw text, after write().
    void writeText(const std::string& relative, const std::string& text) const;
    void remove(const std::string& relative) const;

    std::filesystem::path dir;
    nlohmann::json enemies;
    nlohmann::json weapons;
    nlohmann::json ads;
    nlohmann::json crossPromotion;
    nlohmann::json menu;
    nlohmann::json store;
    std::vector<nlohmann::json> levels; // levels[i] is written as level0(i+1).json
};

// A 20 × 20 yard with a crate, one patrolling Soldier and a hint trigger; a valid kill level.
nlohmann::json minimalLevel(int number);

} // namespace strike::test
