/*
 * Checks a level already read into records for problems that single fields cannot show: whether
 * counts, indexes, positions and slopes agree with each other. checkLevel runs the checks one
 * after another over the same ParsedLevel, which stays unchanged, and each failure becomes a
 * message at the path it concerns. The flags in ParsedLevel tell which parts read properly; the
 * checks use them to pass over parts that did not, so one bad field does not set off a chain of
 * further messages. No check uses another's result.
 */
#include "scenes/content/LevelChecks.h"

#include "scenes/content/LevelMissionChecks.h"

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <optional>

namespace strike {
namespace {

constexpr float kStandTolerance = 0.25f; // a point may sit this far below the floor's top
constexpr float kStandHeight = 2.0f;     // … or this far above it
constexpr float kBodyCentre = 0.9f;      // height above the feet tested for being inside a solid box

std::string geometryLabel(const LevelRecord& level, std::size_t index) {
    std::string label = indexPath("geometry", index);
    if (!level.geometry[index].name.empty()) label += " (" + quotedText(level.geometry[index].name) + ")";
    return label;
}

// Why `feet` is not a place to stand, or nothing when it is.
std::optional<std::string> standingProblem(const LevelRecord& level, const glm::vec3& feet) {
    // The test point lies 0.9 above the feet, because the feet themselves may rest on the floor or
    // slightly inside it: feet at y 0 are tested at y 0.9.
    const glm::vec3 body = feet + glm::vec3(0.f, kBodyCentre, 0.f);
    // Solid boxes are tested first, so a point buried in a wall is reported as such even when a
    // floor lies under it. Being walkable makes no difference here; geometry that is not static is
    // left out of both loops.
    for (std::size_t i = 0; i < level.geometry.size(); ++i) {
        if (level.geometry[i].isStatic && boxContains(level.geometry[i], body))
            return "expected a point in open space, found it inside " + geometryLabel(level, i);
    }
    for (const GeometryRecord& g : level.geometry) {
        if (!g.walkable || !g.isStatic) continue;
        const std::optional<float> top = topHeightAt(g, feet.x, feet.z);
        // One surface in reach is enough, whatever others lie above or below. For feet at y 3 the
        // top may be anywhere from 1 to 3.25; a floor at 0.5 is too far down, and one at 4 is
        // overhead.
        if (top && *top <= feet.y + kStandTolerance && feet.y - *top <= kStandHeight) return std::nullopt;
    }
    return "expected a point standing on walkable geometry, found none under " + formatPoint(feet);
}

void checkStanding(FileErrors& errors, const LevelRecord& level, const std::string& path,
                   const glm::vec3& feet) {
    if (auto problem = standingProblem(level, feet)) errors.report(path, *problem);
}

void checkAllStanding(FileErrors& errors, const ParsedLevel& parsed) {
    if (!parsed.allGeometryClean()) return; // a floor that did not read would make every point fail
    const LevelRecord& level = parsed.level;
    if (parsed.startClean) checkStanding(errors, level, "start.position", level.startPosition);
    const auto& spawners = level.levelEnemies.spawners;
    // spawnersClean is indexed like the records and must hold a flag for each of them; the same
    // goes for the groups and walk points below.
    for (std::size_t i = 0; i < spawners.size(); ++i)
        if (parsed.spawnersClean[i])
            checkStanding(errors, level, fieldPath(indexPath("spawners", i), "position"),
                          spawners[i].position);
    const auto& groups = level.levelEnemies.waypointGroups;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!parsed.waypointGroupsClean[g]) continue;
        const std::string pointsPath = fieldPath(indexPath("waypointGroups", g), "points");
        for (std::size_t p = 0; p < groups[g].points.size(); ++p)
            checkStanding(errors, level, indexPath(pointsPath, p), groups[g].points[p]);
    }
    for (std::size_t i = 0; i < level.walkPoints.size(); ++i)
        if (parsed.walkPointsClean[i])
            checkStanding(errors, level, fieldPath(indexPath("walkPoints", i), "position"),
                          level.walkPoints[i].position);
}

void checkEnemyCount(FileErrors& errors, const ParsedLevel& parsed) {
    const LevelRecord& level = parsed.level;
    // Only a kill mission ties the two numbers together, and both the mission and the total must
    // have been read before they can be compared.
    if (!parsed.missionRead || !parsed.totalRead || level.mission != MissionKind::Kill) return;
    const std::size_t spawners = level.levelEnemies.spawners.size();
    // Tested before the cast to size_t below, which would turn a negative count into a huge one.
    if (level.totalEnemiesCount < 1) {
        errors.report("totalEnemiesCount", "expected at least 1 enemy in a kill mission, found 0");
    } else if (spawners != static_cast<std::size_t>(level.totalEnemiesCount)) {
        errors.report("spawners",
                      "expected " + std::to_string(level.totalEnemiesCount) +
                          " spawners (one per enemy of totalEnemiesCount in a kill mission), found " +
                          std::to_string(spawners));
    }
}

// Joins the names as a choice: three give "A", "B" or "C", two give "A" or "B", one stands alone,
// and an empty list gives empty text.
std::string quotedNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += quotedText(names[i]);
    }
    return text;
}

void checkSpawner(FileErrors& errors, const LevelRecord& level, std::size_t index,
                  const std::vector<std::string>& enemyNames) {
    const SpawnerRecord& s = level.levelEnemies.spawners[index];
    const std::string path = indexPath("spawners", index);
    const std::size_t groups = level.levelEnemies.waypointGroups.size();
    if (!enemyNames.empty() && !s.isRandomEnemy() &&
        std::find(enemyNames.begin(), enemyNames.end(), s.enemy) == enemyNames.end()) {
        errors.report(fieldPath(path, "enemy"), "expected \"random\" or an enemy template name (" +
                                                    quotedNames(enemyNames) + "), found " +
                                                    quotedText(s.enemy));
    }
    // A negative index means no group and is left to the next test. With no groups at all the
    // message has its own wording, because groups - 1 is unsigned and would wrap from 0 to a huge
    // number.
    if (s.waypointGroup >= 0 && static_cast<std::size_t>(s.waypointGroup) >= groups) {
        errors.report(fieldPath(path, "waypointGroup"),
                      groups == 0
                          ? "expected an index into waypointGroups, found " +
                                std::to_string(s.waypointGroup) + " (the level has no waypoint groups)"
                          : "expected an index into waypointGroups (0 to " + std::to_string(groups - 1) +
                                "), found " + std::to_string(s.waypointGroup));
    }
    if (s.waypointGroup < 0 && (s.patrols() || s.randomWaypoints > 0)) {
        errors.report(fieldPath(path, "waypointGroup"),
                      std::string("expected a waypoint group for a spawner that ") +
                          (s.patrols() ? "patrols" : "scatters random waypoints") + ", found none");
    }
    if (s.maxPointOffset < s.minPointOffset) {
        errors.report(fieldPath(path, "maxPointOffset"),
                      "expected an integer of at least " + std::to_string(s.minPointOffset) +
                          " (minPointOffset), found " + std::to_string(s.maxPointOffset));
    }
}

void checkSpawners(FileErrors& errors, const ParsedLevel& parsed,
                   const std::vector<std::string>& enemyNames) {
    const auto& spawners = parsed.level.levelEnemies.spawners;
    for (std::size_t i = 0; i < spawners.size(); ++i)
        if (parsed.spawnersClean[i]) checkSpawner(errors, parsed.level, i, enemyNames);
}

// A group needs points unless a spawner fills it with random waypoints.
void checkWaypointGroups(FileErrors& errors, const ParsedLevel& parsed) {
    const SpawnerGroupRecord& group = parsed.level.levelEnemies;
    for (std::size_t g = 0; g < group.waypointGroups.size(); ++g) {
        if (!parsed.waypointGroupsClean[g] || !group.waypointGroups[g].points.empty()) continue;
        // One spawner with randomWaypoints above 0 is enough. Comparing as int keeps spawners
        // without a group out, as their negative index equals no g.
        const bool filled =
            std::any_of(group.spawners.begin(), group.spawners.end(), [&](const SpawnerRecord& s) {
                return s.waypointGroup == static_cast<int>(g) && s.randomWaypoints > 0;
            });
        if (!filled)
            errors.report(fieldPath(indexPath("waypointGroups", g), "points"),
                          "expected at least 1 point (no spawner scatters random waypoints into this group), "
                          "found an empty array");
    }
}

void checkRamps(FileErrors& errors, const ParsedLevel& parsed) {
    const LevelRecord& level = parsed.level;
    if (!parsed.navigationClean) return;
    for (std::size_t i = 0; i < level.geometry.size(); ++i) {
        const GeometryRecord& g = level.geometry[i];
        if (!parsed.geometryClean[i] || g.kind != GeometryRecord::Kind::Ramp || !g.walkable) continue;
        const float slope = g.slopeDegrees();
        // A slope equal to the limit passes. The comparison uses the full value; only the message
        // is rounded to one decimal, so 47.26 shows as 47.3.
        if (slope > level.navigation.agentMaxSlope)
            errors.report(fieldPath(indexPath("geometry", i), "rise"),
                          "expected a slope of at most " + formatNumber(level.navigation.agentMaxSlope) +
                              " degrees (navigation.agentMaxSlope), found " +
                              formatNumber(std::round(slope * 10.f) / 10.f) + " degrees");
    }
}

// The static geometry is what the navigation mesh is baked from: it must fit the bake's grid.
void checkExtent(FileErrors& errors, const ParsedLevel& parsed) {
    if (!parsed.allGeometryClean()) return;
    // Longest side of the grid in world units: cells per side times the size of one cell. The cell
    // size is the default of NavBuildSettings, so a bake with another size would need that one
    // here.
    const float limit = static_cast<float>(NavMeshBuilder::kMaxGridSide) * NavBuildSettings{}.cellSize;
    // Starting inside out lets the first static box set both corners. With no static geometry the
    // span comes out negative on each axis and nothing is reported.
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const GeometryRecord& g : parsed.level.geometry) {
        if (!g.isStatic) continue;
        const float length = g.kind == GeometryRecord::Kind::Ramp ? g.slabLength() : g.size.z;
        // Finds the axis-aligned box around a footprint turned by yaw; absolute values make each
        // side add to the extent. A footprint of 10 by 4 at 30 degrees needs about 0.87 * 10 + 0.5
        // * 4 = 10.7 along x and 0.5 * 10 + 0.87 * 4 = 8.5 along z.
        const float c = std::abs(std::cos(glm::radians(g.yaw))), s = std::abs(std::sin(glm::radians(g.yaw)));
        const glm::vec3 half =
            0.5f * glm::vec3(c * g.size.x + s * length, g.size.y, s * g.size.x + c * length);
        low = glm::min(low, g.center - half);
        high = glm::max(high, g.center + half);
    }
    const glm::vec3 span = high - low;
    if (span.x > limit || span.y > limit || span.z > limit)
        errors.report("geometry", "expected static geometry within " + formatNumber(limit) +
                                      " units each way (what the navigation mesh can cover), found " +
                                      formatNumber(span.x) + " x " + formatNumber(span.y) + " x " +
                                      formatNumber(span.z));
}

} // namespace

void checkLevel(FileErrors& errors, const ParsedLevel& parsed, const std::vector<std::string>& enemyNames) {
    if (!parsed.isObject) return;
    checkExtent(errors, parsed);
    checkEnemyCount(errors, parsed);
    checkSpawners(errors, parsed, enemyNames);
    checkWaypointGroups(errors, parsed);
    checkRamps(errors, parsed);
    checkAllStanding(errors, parsed);
    // The last two come from LevelMissionChecks: first whether each named operation fits, then
    // whether the mission has the objects and calls it needs.
    checkLevelOperations(errors, parsed);
    checkMissionObjects(errors, parsed);
}

} // namespace strike
