#pragma once
// SceneOperation: the operations a level's triggers and timers may call, which controller owns
// each, and whether it takes an integer argument. Content naming any other operation is rejected
// by the loader, so the trigger component can dispatch on these names alone.

#include "scenes/content/LevelRecord.h"

#include <optional>
#include <span>
#include <string_view>

namespace strike {

struct SceneOperation {
    enum class Owner {
        Mission, // GameController
        Level,   // the level's LevelController
    };

    std::string_view name;
    Owner owner = Owner::Mission;
    bool takesArgument = false;        // the integer argument (damage for takePlayerDamage)
    std::optional<MissionKind> onlyIn; // the operation needs that mission's objects
};

std::span<const SceneOperation> sceneOperations();
// The operation with that exact name, or null.
const SceneOperation* findSceneOperation(std::string_view name);

} // namespace strike
