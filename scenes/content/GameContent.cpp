/*
 * Finds levels and enemy templates by linear scan; the returned pointers lead into the vectors and
 * hold only while those stay unchanged.
 */
#include "scenes/content/GameContent.h"

namespace strike {

const LevelRecord* GameContent::findLevel(int number) const {
    for (const LevelRecord& level : levels)
        if (level.number == number) return &level;
    return nullptr;
}

const EnemyTemplateRecord* GameContent::findEnemy(std::string_view name) const {
    for (const EnemyTemplateRecord& enemy : enemies)
        if (enemy.name == name) return &enemy;
    return nullptr;
}

} // namespace strike
