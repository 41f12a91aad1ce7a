#pragma once
// EnemyModel: the look and the hit volumes of the enemy templates, built from primitives under
// the template's "Model" child (the object the animator sits on and that tips over on death).
// Every part is on the enemies' layer with a KitHitLocation routing its damage to the
// character's health: the head is marked as head, torso and body count once, limbs and tail less.
//
//   Soldier: Torso, Head, Left/Right Arm, Left/Right Leg, Gun (with "Muzzle" and its flash)
//   Dog:     Body, Head (its bite starts at "Muzzle"), four legs, Tail
//
// Sizes follow the record's body height and radius; the model's origin is at the feet. Details
// (helmet, boots, the rifle's stock, ears) are extra shapes drawn by the parts, without
// colliders, and a CharacterPose on the model swings the limbs from the animator.

namespace strike {
class AudioSource;
class GameObject;
class MeshRenderer;
class Scene;
class Transform;
struct EnemyTemplateRecord;
} // namespace strike

namespace strike::gameplay_scene {

// What the weapon needs from a model.
struct EnemyModelParts {
    GameObject* model = nullptr;
    Transform* muzzle = nullptr;
    MeshRenderer* muzzleFlash = nullptr; // hidden until a shot
    AudioSource* shotSource = nullptr;   // the gun's (or the jaws') sound
};

// The "Model" child of `root` for each kind of enemy, built in `scene` (the scene `root` is in).
EnemyModelParts buildSoldierModel(Scene& scene, GameObject& root, const EnemyTemplateRecord& record);
EnemyModelParts buildDogModel(Scene& scene, GameObject& root, const EnemyTemplateRecord& record);

} // namespace strike::gameplay_scene
