#pragma once
// LevelBuilder: one level object of the gameplay scene from its LevelRecord, built inactive (the
// mission controller activates the one that is played):
//
//   "Level <n>"          LevelController (every field set), AudioSource (the bomb's blast),
//                        LevelLighting (its sun, sky and fog)
//     "Geometry"         one collider + render box per solid piece (LevelGeometry)
//     "Start Point"      the player's start position and rotation
//     objective objects  bomb pickup, planting place, planted bomb and explosion (hidden), hostages
//     "Trigger <op>"     box trigger volumes on the player's layer with a SceneTrigger
//     "Timer <op>"       SceneTimers
//     "Point <i>"        the walk-through points
//
// A scene event that calls an operation the game does not know is left out, with a log line.
// The level's enemies (spawner group, patrol routes) come with the spawning step.

#include "scenes/content/ObjectiveRecord.h"

#include <glm/vec4.hpp>

namespace strike {
class GameObject;
class KitInput;
class Scene;
struct LevelRecord;
} // namespace strike

namespace strike::gameplay_scene {

// The level object, inactive, with its controller wired to `playerInput` (may be null).
GameObject& buildLevel(Scene& scene, const LevelRecord& level, KitInput* playerInput);

// What the window build draws for each objective kind, as children of `object` (or, for the
// planting place and the explosion, a renderer on `object` itself).
void addObjectiveLook(Scene& scene, GameObject& object, ObjectiveRecord::Kind kind);

// The colour of the hostage's clothes.
inline constexpr glm::vec4 kHostageOrange{0.95f, 0.45f, 0.08f, 1.f};

} // namespace strike::gameplay_scene
