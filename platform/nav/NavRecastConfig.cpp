#include "platform/nav/NavRecastConfig.h"

#include <cmath>

namespace strike {

rcConfig navRecastConfig(const NavGeometry& g, const NavBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    c.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    c.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    c.maxVertsPerPoly = s.vertsPerPolygon;
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), c.bmin, c.bmax);
    // Recast rounds surface heights up to whole cells counted from bmin.y. Putting the cell
    // boundaries (just below) multiples of cellHeight makes floors at such heights (y = 0 above
    // all) come out at their true height instead of up to a cell above it.
    c.bmin[1] = (std::floor(c.bmin[1] / c.ch) - 1.f) * c.ch + 0.001f * c.ch;
    return c;
}

} // namespace strike
