/*
 * Keeps the fixed table of operations that triggers and timers can name, and finds an entry by
 * name.
 */
#include "scenes/content/SceneOperation.h"

namespace strike {
namespace {

using Owner = SceneOperation::Owner;
// Each row gives name, owner, whether an argument is taken, and the one mission it is tied to,
// with nullopt for no such tie. Names are matched exactly, so respelling one here would stop
// levels that use it from finding it.
const SceneOperation kOperations[] = {
    {"showHintMenu", Owner::Mission, false, std::nullopt},
    {"takePlayerInput", Owner::Mission, false, std::nullopt},
    {"CustomFlashBang", Owner::Mission, false, std::nullopt},
    {"showFlashEffect", Owner::Mission, false, std::nullopt},
    {"takePlayerDamage", Owner::Mission, true, std::nullopt},
    {"setHostageLevelCompleted", Owner::Mission, false, MissionKind::Hostage},
    {"hostagesBurnt", Owner::Mission, false, MissionKind::Hostage},
    {"detotanteBomb", Owner::Mission, false, MissionKind::Bomb},
    {"playerEnterInRange", Owner::Level, false, std::nullopt},
    {"WaitToCallNext", Owner::Level, false, std::nullopt},
    {"pickupBomb", Owner::Level, false, MissionKind::Bomb},
    {"enablePlantBomb", Owner::Level, false, MissionKind::Bomb},
};

} // namespace

std::span<const SceneOperation> sceneOperations() { return kOperations; }

const SceneOperation* findSceneOperation(std::string_view name) {
    for (const SceneOperation& operation : kOperations)
        if (operation.name == name) return &operation;
    return nullptr;
}

} // namespace strike
