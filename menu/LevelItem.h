#pragma once
// LevelItem: one level as the level selection screen shows it, set by the scene builder from the
// level content. The name is also the profile key that unlocks the level (1 = unlocked), so a
// level past the first unlocks only when it is named "Level " followed by its index, the key
// the mission's end writes.

#include "platform/ui/Sprite.h"

#include <memory>
#include <string>

namespace strike {

struct LevelItem {
    std::string lvl_name;                    // display name and unlock key, e.g. "Level 2"
    std::shared_ptr<const Sprite> lvl_Image; // the level's picture (may be null)
    int lvl_Index = 1;                       // 1-based level number, stored as "SelectedLevel"
};

} // namespace strike
