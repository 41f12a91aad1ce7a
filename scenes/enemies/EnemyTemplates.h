#pragma once
// EnemyTemplates: the enemy templates ("Soldier", "Dog") the spawners clone, one per
// EnemyTemplateRecord, built in the scene's template scene:
//
//   "<record name>"   tag "Soldier" / "Dog", layer 13 (enemies): NavMeshAgent, AI, KitNpcHealth,
//                     KitNpcGun — the last three disabled until the spawner's SetMyReady
//     "Model"         Animator ("AnimState" 0-3, trigger "Attack"); tips over on death
//       parts         primitives with hit colliders and KitHitLocation (see EnemyModel)
//
// The AI adds its footstep and voice sources itself each time it is enabled. Every value a level
// editor would set comes from the record; clips are read from <content>/sounds/<name>.wav.
// A kill is reported to the running mission's level controller.

#include <filesystem>
#include <vector>

namespace strike {
class GameObject;
class Scene;
struct GameContent;
} // namespace strike

namespace strike::gameplay_scene {

// The templates in record order (GameController::enemies), built in scene.templates(). The
// scene's "NPC Manager" object gets its KitNpcRoster first (the object is made when missing).
// An empty `contentDir` loads no sounds.
std::vector<GameObject*> buildEnemyTemplates(Scene& scene, const GameContent& content,
                                             const std::filesystem::path& contentDir = {});

} // namespace strike::gameplay_scene
