#pragma once
// NavRecastConfig: the Recast side of a bake's configuration, shared by NavMeshBuilder and by
// code that runs the Recast steps itself (the navigation benchmark's bare bake), so both build
// the same mesh from the same numbers.

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

#include <Recast.h>

namespace strike {

// Cell sizes, the agent's limits in cells, the region, edge and detail-sample rules, and the
// bounds of `geometry`, with bmin.y lowered so that floors at multiples of cellHeight keep their
// true height. The grid size (width, height) is left 0: the builder checks the extent first.
// `geometry` needs at least one vertex.
rcConfig navRecastConfig(const NavGeometry& geometry, const NavBuildSettings& settings);

} // namespace strike
