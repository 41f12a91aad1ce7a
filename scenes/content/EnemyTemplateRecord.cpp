/*
 * Pairs each enemy type with its JSON spelling in a static table that the returned span views
 * without copying.
 */
#include "scenes/content/EnemyTemplateRecord.h"

namespace strike {
namespace {

using Type = EnemyTemplateRecord::Type;
constexpr EnumName<Type> kTypeNames[] = {{Type::Soldier, "Soldier"}, {Type::Dog, "Dog"}};

} // namespace

std::span<const EnumName<Type>> enemyTypeNames() { return kTypeNames; }

} // namespace strike
