#pragma once
// WeaponModel: the first-person look of the player's weapons, built from primitives under a
// weapon's "View Model" object. Units are metres in the camera's space (+z forward, y up); the
// model's origin is the grip, so the motion component turns it about the hand.

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/content/WeaponRecord.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace strike::gameplay_scene {

enum class WeaponStyle { Pistol, Smg, Rifle, Shotgun, Sniper, Lmg, Knife, Grenade, FlashBang };

// The shape family of a gun: from its model name's prefix ("pistol_", "smg_", "rifle_",
// "shotgun_", "sniper_", "lmg_", "knife_"), else guessed from the kit numbers.
WeaponStyle weaponStyleOf(const WeaponRecord& record);

struct WeaponModelParts {
    GameObject* root = nullptr;  // "View Model"
    Transform* muzzle = nullptr; // barrel end, for tracers and flashes; null for thrown weapons
    int partCount = 0;           // primitives drawn
};

// Colours of the view models (RGB 0..1, drawn lit).
inline constexpr glm::vec4 kGunSteel{0.16f, 0.17f, 0.19f, 1.f};
inline constexpr glm::vec4 kGunBlued{0.09f, 0.09f, 0.11f, 1.f};
inline constexpr glm::vec4 kGunPolymer{0.24f, 0.23f, 0.21f, 1.f};
inline constexpr glm::vec4 kGunTan{0.55f, 0.47f, 0.33f, 1.f};
inline constexpr glm::vec4 kGunWood{0.42f, 0.26f, 0.14f, 1.f};
inline constexpr glm::vec4 kGunGlass{0.2f, 0.45f, 0.55f, 1.f};

// Builds the model of `style` as "View Model" under `weapon`; each part is a child with a
// MeshRenderer; a silenced gun gets a suppressor and its muzzle moves to the suppressor's end.
WeaponModelParts buildWeaponModel(Scene& scene, Transform& weapon, WeaponStyle style, bool silenced = false);

} // namespace strike::gameplay_scene
