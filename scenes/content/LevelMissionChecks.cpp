/*
 * Checks what a level's triggers, timers, objectives and walk points must provide for its mission.
 * One entry point judges each trigger and timer alone: whether the operation it names exists,
 * suits the mission and gets the right argument. The other looks at the level as a whole: whether
 * the objects and calls its mission depends on are present. Items that did not read are skipped
 * one by one in the first, while the second reports "found none" only when the whole list read,
 * since the missing item could be the one that failed.
 */
#include "scenes/content/LevelMissionChecks.h"

#include "scenes/content/JsonObjectReader.h"
#include "scenes/content/SceneOperation.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace strike {
namespace {

using ObjectiveKind = ObjectiveRecord::Kind;

// True for an empty list too, so a level without objectives still gets the reports of missing
// ones.
bool allClean(const std::vector<bool>& flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool clean) { return clean; });
}

std::string unknownOperationMessage(const std::string& name) {
    std::vector<std::string> names;
    for (const SceneOperation& operation : sceneOperations())
        names.emplace_back(operation.name);
    if (const std::string* closest = closestName(name, names))
        return "expected a known scene operation, found " + quotedText(name) + " (did you mean " +
               quotedText(*closest) + "?)";
    std::string list;
    for (const std::string& known : names)
        list += (list.empty() ? "" : ", ") + known;
    return "expected a known scene operation (" + list + "), found " + quotedText(name);
}

// The operation named at `path` when the level's mission can run it; reports why not otherwise.
const SceneOperation* checkOperationName(FileErrors& errors, const ParsedLevel& parsed,
                                         const std::string& path, const std::string& name) {
    const LevelRecord& level = parsed.level;
    // The result is null exactly when a problem was reported, so callers need no report of their
    // own for that case.
    const SceneOperation* operation = findSceneOperation(name);
    if (!operation) {
        errors.report(path, unknownOperationMessage(name));
        return nullptr;
    }
    // An operation with no onlyIn runs in any mission. When the mission itself did not read, the
    // restriction is not judged and the operation is returned.
    if (parsed.missionRead && operation->onlyIn && *operation->onlyIn != level.mission) {
        errors.report(path, "expected an operation a " + std::string(missionKindName(level.mission)) +
                                " mission can run, found " + quotedText(name) + " (it needs a " +
                                std::string(missionKindName(*operation->onlyIn)) + " mission)");
        return nullptr;
    }
    return operation;
}

void checkTrigger(FileErrors& errors, const ParsedLevel& parsed, std::size_t index) {
    const TriggerRecord& trigger = parsed.level.triggers[index];
    const std::string path = indexPath("triggers", index);
    const SceneOperation* operation =
        checkOperationName(errors, parsed, fieldPath(path, "operation"), trigger.operation);
    if (!operation) return;
    // What counts is whether an argument was given, not its value: 0 satisfies an operation that
    // takes one and is refused for one that takes none.
    if (operation->takesArgument && !trigger.argument) {
        errors.report(fieldPath(path, "argument"),
                      "missing required field (expected an integer: the amount " +
                          quotedText(trigger.operation) + " is called with)");
    } else if (!operation->takesArgument && trigger.argument) {
        errors.report(fieldPath(path, "argument"), "expected no argument (" + quotedText(trigger.operation) +
                                                       " takes none), found " +
                                                       std::to_string(*trigger.argument));
    }
}

void checkTimer(FileErrors& errors, const ParsedLevel& parsed, std::size_t index) {
    const LevelRecord& level = parsed.level;
    const TimerRecord& timer = level.timers[index];
    const std::string path = indexPath("timers", index);
    const SceneOperation* operation =
        checkOperationName(errors, parsed, fieldPath(path, "operation"), timer.operation);
    // A null operation does not end the check: the two tests of startsWhen below do not depend on
    // the lookup.
    if (operation && operation->takesArgument)
        errors.report(fieldPath(path, "operation"),
                      "expected an operation without argument (a timer passes none), found " +
                          quotedText(timer.operation));
    // This test and the next cannot both fire, one needing bombPlanted and the other anything
    // else, so a timer gets at most one report on startsWhen.
    if (parsed.missionRead && timer.startsWhen == TimerRecord::Start::BombPlanted &&
        level.mission != MissionKind::Bomb)
        errors.report(fieldPath(path, "startsWhen"),
                      "expected \"levelStart\" or \"missionStart\" in a " +
                          std::string(missionKindName(level.mission)) +
                          " mission (only a bomb mission plants), found \"bombPlanted\"");
    // The name is compared letter for letter and stands again in checkMissionObjects, so the two
    // must change together, along with the name findSceneOperation knows.
    if (timer.operation == "detotanteBomb" && timer.startsWhen != TimerRecord::Start::BombPlanted)
        errors.report(fieldPath(path, "startsWhen"), "expected \"bombPlanted\" for the bomb timer, found " +
                                                         quotedText(timerStartName(timer.startsWhen)));
}

// Each kind other than Hostage counts as a bomb mission's, and none belongs to a kill mission,
// where each objective is therefore reported. A kind added for another mission needs its own case
// here, or it is taken for a bomb objective.
MissionKind missionOf(ObjectiveKind kind) {
    return kind == ObjectiveKind::Hostage ? MissionKind::Hostage : MissionKind::Bomb;
}

// Objects of another mission kind have nothing to drive them.
void checkObjectiveMissions(FileErrors& errors, const ParsedLevel& parsed) {
    const LevelRecord& level = parsed.level;
    for (std::size_t i = 0; i < level.objectives.size(); ++i) {
        const ObjectiveKind kind = level.objectives[i].kind;
        if (!parsed.objectivesClean[i] || missionOf(kind) == level.mission) continue;
        errors.report(fieldPath(indexPath("objectives", i), "kind"),
                      "expected an objective of a " + std::string(missionKindName(level.mission)) +
                          " mission, found " + quotedText(objectiveKindName(kind)) + " (it belongs to a " +
                          std::string(missionKindName(missionOf(kind))) + " mission)");
    }
}

// Exactly one objective of each kind in `kinds`.
void checkSingleObjectives(FileErrors& errors, const LevelRecord& level,
                           std::span<const ObjectiveKind> kinds) {
    for (ObjectiveKind kind : kinds) {
        std::optional<std::size_t> first;
        // The first of a kind is accepted and each later one is reported at its own index: with
        // the kind at 1, 4 and 6, the errors stand at 4 and 6 and both point back to 1.
        for (std::size_t i = 0; i < level.objectives.size(); ++i) {
            if (level.objectives[i].kind != kind) continue;
            if (first) {
                errors.report(fieldPath(indexPath("objectives", i), "kind"),
                              "expected one " + quotedText(objectiveKindName(kind)) +
                                  " objective, found a second (" + indexPath("objectives", *first) +
                                  " is the first)");
            } else {
                first = i;
            }
        }
        if (!first)
            errors.report("objectives", "expected a " + quotedText(objectiveKindName(kind)) +
                                            " objective in a " + std::string(missionKindName(level.mission)) +
                                            " mission, found none");
    }
}

// Works for triggers and timers alike, as both records have an `operation`. One match is enough,
// and further ones are not reported. `list` is both the path of the error and the choice of noun:
// "timers" gives "timer", any other text "trigger".
template <class Record>
void checkCalled(FileErrors& errors, const LevelRecord& level, const std::vector<Record>& events,
                 std::string_view list, std::string_view operation) {
    const bool found =
        std::any_of(events.begin(), events.end(), [&](const Record& e) { return e.operation == operation; });
    if (!found)
        errors.report(std::string(list), "expected a " + std::string(list == "timers" ? "timer" : "trigger") +
                                             " calling " + quotedText(operation) + " in a " +
                                             std::string(missionKindName(level.mission)) +
                                             " mission, found none");
}

void checkWalkPointKills(FileErrors& errors, const ParsedLevel& parsed) {
    const LevelRecord& level = parsed.level;
    // One unread count would make the sum wrong, so all of them must have read, and the total too.
    if (!parsed.totalRead || !allClean(parsed.walkPointsClean)) return;
    const int kills = std::accumulate(level.walkPoints.begin(), level.walkPoints.end(), 0,
                                      [](int sum, const WalkPointRecord& p) { return sum + p.kills; });
    // Reaching the total exactly is allowed: kills of 3 and 4 pass with 7 enemies and are reported
    // with 6.
    if (kills > level.totalEnemiesCount)
        errors.report("walkPoints", "expected kills adding up to at most totalEnemiesCount (" +
                                        std::to_string(level.totalEnemiesCount) + "), found " +
                                        std::to_string(kills));
}

} // namespace

// Runs even when the mission did not read; the checks inside then leave out only their
// mission-dependent parts.
void checkLevelOperations(FileErrors& errors, const ParsedLevel& parsed) {
    for (std::size_t i = 0; i < parsed.level.triggers.size(); ++i)
        if (parsed.triggersClean[i]) checkTrigger(errors, parsed, i);
    for (std::size_t i = 0; i < parsed.level.timers.size(); ++i)
        if (parsed.timersClean[i]) checkTimer(errors, parsed, i);
}

void checkMissionObjects(FileErrors& errors, const ParsedLevel& parsed) {
    // Stands before the return because it compares walk points with the total and needs no mission
    // kind.
    checkWalkPointKills(errors, parsed);
    if (!parsed.missionRead) return; // what a level needs depends on its mission kind
    const LevelRecord& level = parsed.level;
    const bool objectivesRead = allClean(parsed.objectivesClean);
    if (objectivesRead) checkObjectiveMissions(errors, parsed);
    const bool triggersRead = allClean(parsed.triggersClean);
    const bool timersRead = allClean(parsed.timersClean);
    // A kill mission matches neither branch: it asks for no objects or calls of its own here.
    if (level.mission == MissionKind::Bomb) {
        static constexpr std::array kBombObjects = {ObjectiveKind::BombPickup, ObjectiveKind::PlantingPlace,
                                                    ObjectiveKind::PlantedBomb, ObjectiveKind::Explosion};
        // These four kinds must each occur exactly once, whereas a hostage mission below needs at
        // least one hostage and may have more.
        if (objectivesRead) checkSingleObjectives(errors, level, kBombObjects);
        if (triggersRead) checkCalled(errors, level, level.triggers, "triggers", "pickupBomb");
        if (triggersRead) checkCalled(errors, level, level.triggers, "triggers", "enablePlantBomb");
        if (timersRead) checkCalled(errors, level, level.timers, "timers", "detotanteBomb");
    } else if (level.mission == MissionKind::Hostage) {
        const bool hasHostage =
            std::any_of(level.objectives.begin(), level.objectives.end(),
                        [](const ObjectiveRecord& o) { return o.kind == ObjectiveKind::Hostage; });
        if (objectivesRead && !hasHostage)
            errors.report("objectives", "expected a \"hostage\" objective in a hostage mission, found none");
        if (triggersRead) checkCalled(errors, level, level.triggers, "triggers", "setHostageLevelCompleted");
        if (timersRead) checkCalled(errors, level, level.timers, "timers", "hostagesBurnt");
    }
}

} // namespace strike
