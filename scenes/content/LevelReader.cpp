/*
 * Turns a level's JSON root into a ParsedLevel. readLevel walks the top-level keys and passes each
 * nested object or list element to a small reader that fills one record. Problems go into the
 * shared FileErrors and reading carries on past them, so one pass can report several mistakes. A
 * part counts as clean when the error total is the same before and after it was read, which is why
 * every reader of one file must report into the same FileErrors. Within each object, finish()
 * comes after the last field has been asked for.
 */
#include "scenes/content/LevelReader.h"

#include "scenes/content/JsonObjectReader.h"

#include <algorithm>

namespace strike {
namespace {

// Reads an optional list whose elements are objects, noting which elements read without error.
template <class T, class ReadFields>
std::vector<bool> readObjectList(JsonObjectReader& reader, std::string_view key, Need need,
                                 std::vector<T>& out, ReadFields&& readFields) {
    // Holds one flag per element visited, so flag i describes out[i]: three elements with a bad
    // second one give true, false, true.
    std::vector<bool> clean;
    reader.readList(key, need, out, [&](const Json& value, const std::string& path, T& item) {
        // Counted before the element's reader is constructed, so an error from construction, from
        // a field or from finish() all turn this element's flag false.
        const std::size_t before = reader.errors().total();
        JsonObjectReader element(reader.errors(), value, path);
        if (element.isObject()) {
            readFields(element, item);
            element.finish();
        }
        // Stays outside the isObject() branch: an element that is no object must still add a flag,
        // or the later flags would shift against their elements.
        clean.push_back(reader.errors().total() == before);
    });
    return clean;
}

// Built once: every box of every level asks for it.
const std::string& expectedMaterialText() {
    // A function-local static is initialized on the first call only, and the returned reference
    // stays valid for later calls.
    static const std::string text = [] {
        std::string t = "one of ";
        for (std::size_t i = 0; i < kGeometryMaterials.size(); ++i) {
            // The last name is joined with " or ", the earlier ones with commas: names a, b and c
            // give: one of "a", "b" or "c".
            if (i > 0) t += i + 1 == kGeometryMaterials.size() ? " or " : ", ";
            t += '"' + std::string(kGeometryMaterials[i]) + '"';
        }
        return t;
    }();
    return text;
}

void readMaterial(JsonObjectReader& r, std::string& out) {
    const Json* value = r.take("material", Need::Optional, expectedMaterialText());
    if (!value) return;
    // is_string() has to be tested first, because get_ref throws on a JSON value of another type.
    // A rejected value is reported and leaves out as it was.
    if (value->is_string() && isGeometryMaterial(value->get_ref<const std::string&>())) {
        out = value->get<std::string>();
    } else {
        r.errors().report(r.pathOf("material"), expectedButFound(expectedMaterialText(), *value));
    }
}

void readGeometry(JsonObjectReader& r, GeometryRecord& g) {
    // The kind is read before the other fields because it decides whether "rise" is required or
    // refused.
    const bool kindRead = r.readEnum("kind", Need::Required, geometryKindNames(), g.kind);
    r.readString("name", Need::Optional, g.name);
    r.readVec3("center", Need::Required, g.center, kWorldCoordinate);
    r.readVec3("size", Need::Required, g.size, kLevelSize);
    r.readFloat("yaw", Need::Optional, g.yaw);
    // After a failed read g.kind can't be relied on, so kindRead guards both uses. With an
    // unreadable kind a "rise" is still taken but not reported, since nobody can tell whether it
    // belongs there.
    const bool ramp = kindRead && g.kind == GeometryRecord::Kind::Ramp;
    if (ramp) {
        r.readFloat("rise", Need::Required, g.rise, kLevelSize);
    } else if (const Json* rise = r.take("rise", Need::Optional, "")) {
        if (kindRead)
            r.errors().report(r.pathOf("rise"),
                              expectedButFound("no rise on a box (only a ramp rises)", *rise));
    }
    readMaterial(r, g.material);
    // Read into a local first, so g.color is assigned only when readVec3 returns true.
    glm::vec3 color{1.f};
    if (r.readVec3("color", Need::Optional, color, between(0.0, 1.0))) g.color = color;
    r.readBool("static", Need::Optional, g.isStatic);
    r.readBool("walkable", Need::Optional, g.walkable);
    r.readBool("blocksBullets", Need::Optional, g.blocksBullets);
}

void readSpawner(JsonObjectReader& r, SpawnerRecord& s) {
    r.readVec3("position", Need::Required, s.position, kWorldCoordinate);
    r.readVec3("rotation", Need::Optional, s.rotation);
    r.readString("enemy", Need::Optional, s.enemy, true);
    // Only the sign of the index is checked here. Whether the group exists can't be judged yet,
    // because readLevel reads the spawners before the waypoint groups.
    r.readInt("waypointGroup", Need::Optional, s.waypointGroup, kNonNegative);
    r.readBool("walkOnPatrol", Need::Optional, s.walkOnPatrol);
    r.readBool("standWatch", Need::Optional, s.standWatch);
    r.readBool("huntPlayer", Need::Optional, s.huntPlayer);
    r.readBool("patrolOnce", Need::Optional, s.patrolOnce);
    r.readFloat("hitPoints", Need::Optional, s.hitPoints, kPositive);
    r.readFloat("damage", Need::Optional, s.damage, kNonNegative);
    r.readInt("randomWaypoints", Need::Optional, s.randomWaypoints, kNonNegative);
    r.readInt("minPointOffset", Need::Optional, s.minPointOffset, atLeast(1));
    r.readInt("maxPointOffset", Need::Optional, s.maxPointOffset, atLeast(1));
}

void readWaypointGroup(JsonObjectReader& r, WaypointGroupRecord& group) {
    r.readString("name", Need::Optional, group.name);
    // Points are bare vectors rather than objects, so they bypass readObjectList and get no flags
    // of their own. One bad point raises the error total and so marks its whole group as not
    // clean.
    r.readList("points", Need::Required, group.points,
               [&](const Json& value, const std::string& path, glm::vec3& p) {
                   readVec3(r.errors(), value, path, p, kWorldCoordinate);
               });
}

void readObjective(JsonObjectReader& r, ObjectiveRecord& o) {
    r.readEnum("kind", Need::Required, objectiveKindNames(), o.kind);
    r.readString("name", Need::Optional, o.name);
    r.readVec3("position", Need::Required, o.position, kWorldCoordinate);
    r.readFloat("yaw", Need::Optional, o.yaw);
}

void readTrigger(JsonObjectReader& r, TriggerRecord& t) {
    r.readString("name", Need::Optional, t.name);
    r.readVec3("center", Need::Required, t.center, kWorldCoordinate);
    r.readVec3("size", Need::Required, t.size, kLevelSize);
    r.readString("operation", Need::Required, t.operation, true);
    // Passes through a local so that t.argument is set only when readInt returns true; the mission
    // checks depend on telling a given argument from none.
    int argument = 0;
    if (r.readInt("argument", Need::Optional, argument)) t.argument = argument;
    r.readBool("once", Need::Optional, t.once);
}

void readTimer(JsonObjectReader& r, TimerRecord& t) {
    r.readString("operation", Need::Required, t.operation, true);
    r.readFloat("seconds", Need::Required, t.seconds, kPositive);
    r.readEnum("startsWhen", Need::Optional, timerStartNames(), t.startsWhen);
}

void readWalkPoint(JsonObjectReader& r, WalkPointRecord& w) {
    r.readVec3("position", Need::Required, w.position, kWorldCoordinate);
    r.readFloat("yaw", Need::Optional, w.yaw);
    r.readInt("kills", Need::Required, w.kills, kNonNegative);
}

// A nested object field; returns whether it was present and read without error.
template <class ReadFields>
bool readSubObject(JsonObjectReader& r, std::string_view key, Need need, ReadFields&& readFields) {
    const std::size_t before = r.errors().total();
    const Json* value = r.take(key, need, "an object");
    // An absent optional object counts as clean, because the record's defaults stand: a level
    // without "enemyTuning" gets tuningClean true, while one without "start" gets startClean
    // false.
    if (!value) return need == Need::Optional && r.errors().total() == before;
    JsonObjectReader sub(r.errors(), *value, r.pathOf(key));
    if (sub.isObject()) {
        readFields(sub);
        sub.finish();
    }
    return r.errors().total() == before;
}

void readNavigation(JsonObjectReader& r, NavBakeRecord& nav) {
    r.readFloat("agentRadius", Need::Optional, nav.agentRadius, kBodyRadius);
    r.readFloat("agentHeight", Need::Optional, nav.agentHeight, kBodyHeight);
    r.readFloat("agentMaxClimb", Need::Optional, nav.agentMaxClimb, between(0.0, 5.0));
    // Both ends are excluded, matching the (0, 90) range in NavBakeRecord: neither flat 0 nor
    // vertical 90 is accepted.
    r.readFloat("agentMaxSlope", Need::Optional, nav.agentMaxSlope, Bounds{0.0, 90.0, true, true});
}

void readHeader(JsonObjectReader& r, ParsedLevel& parsed) {
    LevelRecord& level = parsed.level;
    // The results are kept for number, mission and total because the defaults can pass for real
    // values: a totalEnemiesCount of 0 is in range and Kill is a valid mission, so only the flag
    // shows that the file supplied them.
    parsed.numberRead = r.readInt("number", Need::Required, level.number, atLeast(1));
    r.readString("name", Need::Required, level.name, true);
    parsed.missionRead = r.readEnum("mission", Need::Required, missionKindNames(), level.mission);
    r.readString("missionDetails", Need::Required, level.missionDetails, true);
    r.readString("hintText", Need::Required, level.hintText, true);
    r.readString("objectiveText", Need::Optional, level.objectiveText, false);
    parsed.totalRead = r.readInt("totalEnemiesCount", Need::Required, level.totalEnemiesCount, kNonNegative);
}

} // namespace

bool ParsedLevel::allGeometryClean() const {
    // True for an empty list as well, so a true result doesn't prove that the level has any
    // geometry.
    return std::all_of(geometryClean.begin(), geometryClean.end(), [](bool clean) { return clean; });
}

ParsedLevel readLevel(FileErrors& errors, const Json& root) {
    ParsedLevel parsed;
    LevelRecord& level = parsed.level;
    JsonObjectReader r(errors, root, "");
    parsed.isObject = r.isObject();
    // A root that is no object ends here with a default level, every flag false and the
    // per-element lists empty.
    if (!parsed.isObject) return parsed;
    readHeader(r, parsed);
    parsed.startClean = readSubObject(r, "start", Need::Required, [&](JsonObjectReader& start) {
        start.readVec3("position", Need::Required, level.startPosition, kWorldCoordinate);
        start.readVec3("rotation", Need::Optional, level.startRotation);
    });
    parsed.navigationClean = readSubObject(r, "navigation", Need::Optional, [&](JsonObjectReader& nav) {
        readNavigation(nav, level.navigation);
    });
    parsed.geometryClean = readObjectList(r, "geometry", Need::Required, level.geometry, readGeometry);
    // The file keeps this key at the top level, beside "spawners" and "waypointGroups", although
    // all three land in level.levelEnemies.
    r.readFloat("spawnTimeOffset", Need::Optional, level.levelEnemies.timeOffset, kNonNegative);
    parsed.tuningClean = readSubObject(r, "enemyTuning", Need::Optional, [&](JsonObjectReader& t) {
        EnemyTuning& tuning = level.enemyTuning;
        t.readFloat("spreadScale", Need::Optional, tuning.spreadScale, between(0.1, 10.0));
        t.readFloat("reactionScale", Need::Optional, tuning.reactionScale, between(0.1, 10.0));
        t.readFloat("rangeScale", Need::Optional, tuning.rangeScale, between(0.1, 10.0));
    });
    parsed.spawnersClean =
        readObjectList(r, "spawners", Need::Required, level.levelEnemies.spawners, readSpawner);
    parsed.waypointGroupsClean = readObjectList(r, "waypointGroups", Need::Optional,
                                                level.levelEnemies.waypointGroups, readWaypointGroup);
    parsed.objectivesClean = readObjectList(r, "objectives", Need::Optional, level.objectives, readObjective);
    parsed.triggersClean = readObjectList(r, "triggers", Need::Optional, level.triggers, readTrigger);
    parsed.timersClean = readObjectList(r, "timers", Need::Optional, level.timers, readTimer);
    parsed.walkPointsClean = readObjectList(r, "walkPoints", Need::Optional, level.walkPoints, readWalkPoint);
    // Must follow every read above, including the optional ones, since only then has each known
    // key been asked for.
    r.finish();
    return parsed;
}

} // namespace strike
