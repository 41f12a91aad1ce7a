/*
 * Turns one LevelRecord into a tree of scene objects under a single root and fills the root's
 * LevelController along the way. buildLevel makes the root, the geometry and the start point and
 * copies the plain fields; the helpers then add objectives, triggers, timers and walk points,
 * storing references to some of them in the same controller. Triggers and timers first pass
 * through sceneCallOf, which turns an operation's name into a call or rejects it.
 */
#include "scenes/gameplay/LevelBuilder.h"

#include "gameplay/LevelController.h"
#include "gameplay/SceneTimer.h"
#include "gameplay/SceneTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TriggerVolume.h"
#include "scenes/common/GameLayers.h"
#include "scenes/content/LevelRecord.h"
#include "scenes/content/SceneOperation.h"
#include "scenes/gameplay/LevelGeometry.h"
#include "scenes/visual/LevelLighting.h"

#include <optional>
#include <string>

namespace strike::gameplay_scene {

namespace {

// Objectives and walk points record only a heading, so pitch and roll are zero and the objects
// stand upright.
glm::quat yawRotation(float yawDegrees) { return math::fromEuler(glm::vec3(0.f, yawDegrees, 0.f)); }

// What a scene event of `level` calls; nothing (logged) for an operation the game does not know.
std::optional<SceneTrigger::Call> sceneCallOf(const LevelRecord& level, const std::string& operation,
                                              std::optional<int> argument) {
    const SceneOperation* known = findSceneOperation(operation);
    if (!known) {
        Log::error("buildGamePlayScene: level ", level.number, " calls the unknown operation '", operation,
                   "'; the scene event is left out");
        return std::nullopt;
    }
    SceneTrigger::Call call;
    call.operation = operation;
    // An operation owned by the level is sent to the level; one with any other owner goes to the
    // mission.
    call.target = known->owner == SceneOperation::Owner::Level ? SceneTrigger::Target::Level
                                                               : SceneTrigger::Target::Mission;
    // An argument recorded for an operation that takes none is dropped. One that takes an argument
    // but has none recorded keeps an empty optional.
    if (known->takesArgument) call.argument = argument;
    return call;
}

// A drawn part of an objective's look, as a child of `object` (local position, local euler degrees).
MeshRenderer& addLookPart(Scene& scene, GameObject& object, const char* name, MeshShape shape,
                          const glm::vec3& at, const glm::vec3& size, const glm::vec4& colour,
                          const glm::vec3& eulerDegrees = glm::vec3(0.f)) {
    // Parented to `object`, so the part moves with it and is hidden along with it. The renderer is
    // returned so that callers can adjust it, for example to make it unlit.
    GameObject& part = scene.createObject(name, &object.transform());
    part.transform().setLocalPosition(at);
    part.transform().setLocalRotation(math::fromEuler(eulerDegrees));
    return part.addComponent<MeshRenderer>(shape, size, colour);
}

constexpr glm::vec4 kBombCase{0.13f, 0.13f, 0.14f, 1.f};
constexpr glm::vec4 kBombLight{1.f, 0.08f, 0.05f, 1.f};
constexpr glm::vec4 kHostageSkin{0.8f, 0.62f, 0.5f, 1.f};

// The bomb: a dark case with a red light on top; planted, it is armed with a lit timer.
void addBombLook(Scene& scene, GameObject& object, bool planted) {
    // Centred at half its height (0.125 of 0.25), so the case stands on the object's origin
    // instead of sinking into the floor.
    addLookPart(scene, object, "Case", MeshShape::Box, {0.f, 0.125f, 0.f}, {0.45f, 0.25f, 0.32f}, kBombCase);
    // Turned 90 degrees about x, the cylinder lies along z. Its centre at 0.3 less a radius of
    // 0.05 gives 0.25, exactly the top of the case.
    addLookPart(scene, object, "Charge Left", MeshShape::Cylinder, {-0.12f, 0.3f, 0.f}, {0.1f, 0.28f, 0.1f},
                {0.45f, 0.4f, 0.3f, 1.f}, {90.f, 0.f, 0.f});
    addLookPart(scene, object, "Charge Right", MeshShape::Cylinder, {0.12f, 0.3f, 0.f}, {0.1f, 0.28f, 0.1f},
                {0.45f, 0.4f, 0.3f, 1.f}, {90.f, 0.f, 0.f});
    addLookPart(scene, object, "Red Light", MeshShape::Sphere, {0.f, 0.29f, 0.1f}, glm::vec3(0.07f),
                kBombLight)
        .unlit = true;
    // The case's front face is at z = 0.16 (half of 0.32). The timer, 0.01 thick and centred at
    // 0.165, spans 0.16 to 0.17 and so sits on that face without being buried in it.
    if (planted)
        addLookPart(scene, object, "Timer", MeshShape::Box, {0.f, 0.2f, 0.165f}, {0.2f, 0.07f, 0.01f},
                    {0.2f, 1.f, 0.3f, 1.f})
            .unlit = true;
}

// A hostage: a figure in orange sitting on a crate, hands behind the back. Origin at the feet.
void addHostageLook(Scene& scene, GameObject& object) {
    // The crate's top is at 0.44 (0.22 plus half of 0.44). The heights of the body and thighs are
    // chosen to meet it, so they need to change together.
    addLookPart(scene, object, "Seat", MeshShape::Box, {0.f, 0.22f, -0.12f}, {0.46f, 0.44f, 0.42f},
                {0.5f, 0.38f, 0.22f, 1.f});
    addLookPart(scene, object, "Body", MeshShape::Capsule, {0.f, 0.78f, -0.14f}, {0.38f, 0.68f, 0.26f},
                kHostageOrange);
    addLookPart(scene, object, "Head", MeshShape::Sphere, {0.f, 1.24f, -0.12f}, glm::vec3(0.22f),
                kHostageSkin);
    // Slightly wider than the head (0.23 against 0.22), so the band shows around it.
    addLookPart(scene, object, "Blindfold", MeshShape::Cylinder, {0.f, 1.26f, -0.12f}, {0.23f, 0.05f, 0.23f},
                {0.9f, 0.9f, 0.86f, 1.f});
    // `side` mirrors the limbs in x: the thighs, for example, are at -0.1 and 0.1.
    for (float side : {-1.f, 1.f}) {
        addLookPart(scene, object, "Thigh", MeshShape::Box, {0.1f * side, 0.5f, 0.1f}, {0.14f, 0.14f, 0.44f},
                    kHostageOrange);
        addLookPart(scene, object, "Shin", MeshShape::Box, {0.1f * side, 0.25f, 0.3f}, {0.13f, 0.5f, 0.13f},
                    kHostageOrange);
        addLookPart(scene, object, "Arm", MeshShape::Box, {0.2f * side, 0.82f, -0.22f}, {0.1f, 0.42f, 0.1f},
                    kHostageOrange, {-20.f, 0.f, 0.f});
    }
}

void buildObjectives(Scene& scene, GameObject& root, const LevelRecord& level, LevelController& lc) {
    using Kind = ObjectiveRecord::Kind;
    for (const ObjectiveRecord& objective : level.objectives) {
        const std::string name =
            objective.name.empty() ? std::string(objectiveKindName(objective.kind)) : objective.name;
        GameObject& object = scene.createObject(name, &root.transform());
        object.transform().setPositionAndRotation(objective.position, yawRotation(objective.yaw));
        addObjectiveLook(scene, object, objective.kind);
        // The controller keeps the first planted bomb and the first explosion in record order.
        // Later ones are still built but not referenced here.
        if (objective.kind == Kind::PlantedBomb && !lc.plantedBomb) lc.plantedBomb = object;
        if (objective.kind == Kind::Explosion && !lc.bombParticles) lc.bombParticles = object;
        // These two kinds start hidden, and their look is hidden with them; the other kinds are
        // visible as soon as the level is active.
        if (objective.kind == Kind::PlantedBomb || objective.kind == Kind::Explosion) object.setActive(false);
    }
}

void buildTriggers(Scene& scene, GameObject& root, const LevelRecord& level, LevelController& lc) {
    for (const TriggerRecord& record : level.triggers) {
        // Resolved before the object is created, so a rejected event leaves no empty object in the
        // scene.
        std::optional<SceneTrigger::Call> call = sceneCallOf(level, record.operation, record.argument);
        if (!call) continue;
        GameObject& object = scene.createObject(
            record.name.empty() ? "Trigger " + record.operation : record.name, &root.transform());
        object.setLayer(GameLayers::kTriggers);
        // Only a position is set, so the zone stays aligned with the axes; `record.size` is the
        // box's size around that centre.
        object.transform().setPosition(record.center);
        object.addComponent<BoxCollider>(record.size).setTrigger(true);
        // The mask holds the player's layer alone, so objects on other layers do not set the zone
        // off.
        object.addComponent<TriggerVolume>(Layers::bit(GameLayers::kPlayer));
        // The call is moved from here, so the check below reads the operation's name from the
        // record and not from `call`.
        object.addComponent<SceneTrigger>(std::move(*call), record.once);
        // The zone that brings the level's enemies in is the one switched off when the player arrives.
        if (record.operation == "playerEnterInRange" && !lc.activationTrigger) lc.activationTrigger = object;
    }
    for (const TimerRecord& record : level.timers) {
        // Timers are given no argument, so an operation that takes one is called with it empty.
        std::optional<SceneTrigger::Call> call = sceneCallOf(level, record.operation, std::nullopt);
        if (!call) continue;
        // Any start other than LevelStart or BombPlanted falls through to MissionStart.
        const SceneTimer::Start start =
            record.startsWhen == TimerRecord::Start::LevelStart    ? SceneTimer::Start::LevelStart
            : record.startsWhen == TimerRecord::Start::BombPlanted ? SceneTimer::Start::BombPlanted
                                                                   : SceneTimer::Start::MissionStart;
        scene.createObject("Timer " + record.operation, &root.transform())
            .addComponent<SceneTimer>(std::move(*call), record.seconds, start);
    }
}

void buildWalkPoints(Scene& scene, GameObject& root, const LevelRecord& level, LevelController& lc) {
    for (std::size_t i = 0; i < level.walkPoints.size(); ++i) {
        const WalkPointRecord& point = level.walkPoints[i];
        GameObject& object = scene.createObject("Point " + std::to_string(i), &root.transform());
        object.transform().setPositionAndRotation(point.position, yawRotation(point.yaw));
        // playerPoints and playerIndexWise are parallel lists: entry i of both belongs to "Point
        // i". The third record, for instance, becomes "Point 2" and fills index 2 in each, so the
        // two must be appended together.
        lc.playerPoints.emplace_back(&object.transform());
        lc.playerIndexWise.push_back(point.kills);
    }
}

} // namespace

void addObjectiveLook(Scene& scene, GameObject& object, ObjectiveRecord::Kind kind) {
    using Kind = ObjectiveRecord::Kind;
    // There is no default case, so a kind added without a case here would be built with nothing to
    // draw.
    switch (kind) {
    case Kind::BombPickup:
        addBombLook(scene, object, false);
        break;
    case Kind::PlantedBomb:
        addBombLook(scene, object, true);
        break;
    case Kind::PlantingPlace:
        // The disc is 0.02 thick and raised by 0.01, so its underside lies at the object's origin
        // and its top just above the floor.
        object.addComponent<MeshRenderer>(MeshShape::Cylinder, glm::vec3(1.2f, 0.02f, 1.2f),
                                          glm::vec4(0.95f, 0.2f, 0.1f, 0.6f), glm::vec3(0.f, 0.01f, 0.f));
        break;
    case Kind::Explosion:
        object
            .addComponent<MeshRenderer>(MeshShape::Sphere, glm::vec3(4.f), glm::vec4(1.f, 0.55f, 0.1f, 0.7f))
            .unlit = true;
        break;
    case Kind::Hostage:
        addHostageLook(scene, object);
        break;
    }
}

GameObject& buildLevel(Scene& scene, const LevelRecord& level, KitInput* playerInput) {
    GameObject& root = scene.createObject("Level " + std::to_string(level.number));
    // Switched off before any component or child is added, so the level is not active while its
    // controller's fields are still unset.
    root.setActive(false);
    // `lc` is used to the end of the function while more components are added to the root, so
    // addComponent must not move the existing ones.
    LevelController& lc = root.addComponent<LevelController>();
    root.addComponent<AudioSource>().setSpatialBlend(1.f); // the bomb's blast, played at the level
    root.addComponent<LevelLighting>(level.number);        // sets the sun and fog when played

    buildGeometry(scene, scene.createObject("Geometry", &root.transform()).transform(), level);
    GameObject& start = scene.createObject("Start Point", &root.transform());
    // The start rotation is kept twice, as a quaternion on this transform and as the original
    // angles in startRotationAngles. Both come from `level.startRotation` and must stay in
    // agreement.
    start.transform().setPositionAndRotation(level.startPosition, math::fromEuler(level.startRotation));
    lc.playerStartingPosition = &start.transform();
    lc.startRotationAngles = level.startRotation;
    lc.missionDetails = level.missionDetails;
    lc.hintText = level.hintText;
    lc.objectiveText = level.objectiveText;
    lc.totalEnemiesCount = level.totalEnemiesCount;
    lc.playerInput = playerInput;
    // The three helpers write different fields of `lc` and read none of each other's, so their
    // order only decides the order in which the child objects are created.
    buildObjectives(scene, root, level, lc);
    buildTriggers(scene, root, level, lc);
    buildWalkPoints(scene, root, level, lc);
    return root;
}

} // namespace strike::gameplay_scene
