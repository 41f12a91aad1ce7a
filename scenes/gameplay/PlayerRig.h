#pragma once
// PlayerRig: the player's objects as the camera and the kit expect them.
//
//   "Player"               KitPlayer, KitMover, KitAimBob, KitInput, CapsuleCollider ("Player"
//                          layer), a disabled NavMeshAgent for scripted walks
//   "Camera Rig"           KitLook, KitViewOffsets (a root object placed at the player's head)
//     "Main Camera"        tag "MainCamera": Camera, AudioListener, Animator
//       "Weapons"          KitWeaponSway, KitWeaponRack
//         one object per weapon record, in store order (kit weapon i + 1), then the grenade and
//         the flash-bang, each with a KitWeapon
//           "View Model"   the weapon's look (WeaponModel), moved by ViewModelMotion
//   "Player Body"          KitBodyModel: the body drawn in third person, following the player's
//                          feet; the view models above are drawn only in first person
//
// The kit's links between these are set here; the mission controller's hooks are set by the
// scene builder.

#include <glm/vec3.hpp>
#include <vector>

namespace strike {
class GameObject;
class KitBodyModel;
class KitInput;
class KitLook;
class KitPlayer;
class KitWeapon;
class KitWeaponRack;
class Scene;
struct GameContent;
} // namespace strike

namespace strike::gameplay_scene {

struct PlayerRig {
    GameObject* player = nullptr;
    GameObject* cameraRig = nullptr;
    GameObject* mainCamera = nullptr;
    GameObject* weaponHolder = nullptr;
    KitPlayer* kitPlayer = nullptr;
    KitInput* input = nullptr;
    KitLook* look = nullptr;
    KitWeaponRack* rack = nullptr;
    KitBodyModel* body = nullptr;
    std::vector<KitWeapon*> guns;     // store order: guns[i] is kit weapon i + 1
    std::vector<KitWeapon*> grenades; // grenade, then flash-bang
};

// The rig, standing at `feet` facing `eulerDegrees` (the played level's start), with every gun
// and grenade of `content` configured from its record.
PlayerRig buildPlayerRig(Scene& scene, const GameContent& content, const glm::vec3& feet,
                         const glm::vec3& eulerDegrees);

} // namespace strike::gameplay_scene
