/*
 * Pairs each grenade kind with its JSON spelling in a static table, exposed as a span.
 */
#include "scenes/content/GrenadeRecord.h"

namespace strike {
namespace {

using Kind = GrenadeRecord::Kind;
constexpr EnumName<Kind> kKindNames[] = {{Kind::Frag, "frag"}, {Kind::Flash, "flash"}};

} // namespace

std::span<const EnumName<Kind>> grenadeKindNames() { return kKindNames; }

} // namespace strike
