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
//
// The kit's links between these are set here; the mission controller's hooks are set by the
// scene builder.

#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitViewOffsets.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/kit/KitWeaponSway.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/content/GameContent.h"
#include "scenes/gameplay/GameLayers.h"

#include <vector>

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
    std::vector<KitWeapon*> guns;     // store order: guns[i] is kit weapon i + 1
    std::vector<KitWeapon*> grenades; // grenade, then flash-bang
};

// Seconds from a melee swing to its hit.
inline constexpr float kMeleeSwingDelay = 0.25f;

inline void configureGun(KitWeapon& w, const WeaponRecord& record) {
    const WeaponRecord::Kit& kit = record.kit;
    w.weaponNumber = record.kitNumber;
    w.bulletsPerClip = kit.magazine;
    w.bulletsLeft = kit.magazine;
    w.ammo = kit.reserve;
    w.reloadTime = kit.reloadTime;
    w.automatic = kit.automatic;
    w.fireRate = kit.fireRate > 0.f ? 1.f / kit.fireRate : 1.f; // record: shots per second
    w.damage = kit.damage;
    w.pellets = kit.pellets;
    w.spread = kit.spread;
    w.range = kit.range;
    w.silenced = kit.silenced;
    if (kit.melee) {
        w.meleeSwingDelay = kMeleeSwingDelay;
        w.meleeDamage = kit.damage;
        w.meleeRange = kit.range;
        w.canZoom = false;
    }
}

inline void configureGrenade(KitWeapon& w, const GrenadeRecord& record, int weaponNumber) {
    w.weaponNumber = weaponNumber;
    w.isGrenade = true;
    w.canZoom = false;
    w.bulletsPerClip = 1;
    w.bulletsLeft = 1;
    w.ammo = 0;
    w.throwSpeed = record.throwSpeed;
    KitGrenadeSettings& g = w.grenade;
    g.fuseTime = record.fuse;
    g.flashBang = record.kind == GrenadeRecord::Kind::Flash;
    g.blastRadius = record.radius;
    g.flashRadius = record.radius;
    g.blastDamage = g.flashBang ? 0.f : record.damage;
    g.bounceMask = GameLayers::kGrenadeBounceMask;
}

inline KitWeapon& addWeaponObject(Scene& scene, PlayerRig& rig, const std::string& name,
                                  const glm::vec4& colour) {
    GameObject& object = scene.createObject(name, &rig.weaponHolder->transform());
    object.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(0.07f, 0.12f, 0.45f), colour);
    return object.addComponent<KitWeapon>();
}

inline void buildWeapons(Scene& scene, PlayerRig& rig, const GameContent& content) {
    GameObject& holder = scene.createObject("Weapons", &rig.mainCamera->transform());
    holder.transform().setLocalPosition({0.22f, -0.22f, 0.45f});
    holder.addComponent<KitWeaponSway>().look = rig.look;
    rig.weaponHolder = &holder;
    rig.rack = &holder.addComponent<KitWeaponRack>();
    rig.rack->player = rig.kitPlayer;
    for (const WeaponRecord& record : content.weapons) {
        KitWeapon& w = addWeaponObject(scene, rig, record.weaponName, {0.15f, 0.15f, 0.17f, 1.f});
        configureGun(w, record);
        rig.guns.push_back(&w);
        rig.rack->weapons.emplace_back(&w);
    }
    int number = static_cast<int>(content.weapons.size());
    for (const GrenadeRecord& record : content.grenades) {
        KitWeapon& w = addWeaponObject(scene, rig, record.name, {0.25f, 0.32f, 0.2f, 1.f});
        w.gameObject().transform().setLocalScale(glm::vec3(0.5f));
        configureGrenade(w, record, ++number);
        rig.grenades.push_back(&w);
        rig.rack->weapons.emplace_back(&w);
        rig.rack->grenades.emplace_back(&w.gameObject());
    }
}

// The rig, standing at `feet` facing `eulerDegrees` (the played level's start).
inline PlayerRig buildPlayerRig(Scene& scene, const GameContent& content, const glm::vec3& feet,
                                const glm::vec3& eulerDegrees) {
    PlayerRig rig;
    GameObject& player = scene.createObject("Player");
    player.setLayer(GameLayers::kPlayer);
    player.transform().setPositionAndRotation(feet, math::fromEuler(eulerDegrees));
    rig.player = &player;
    rig.input = &player.addComponent<KitInput>();
    KitMover& mover = player.addComponent<KitMover>();
    auto& capsule = player.addComponent<CapsuleCollider>(mover.capsuleRadius, mover.standingHeight, 1,
                                                         glm::vec3(0.f, mover.standingHeight * 0.5f, 0.f));
    mover.bodyCapsule = &capsule;
    mover.input = rig.input;
    player.addComponent<KitAimBob>();
    rig.kitPlayer = &player.addComponent<KitPlayer>();
    rig.kitPlayer->bulletMask = GameLayers::kPlayerBulletMask;
    NavMeshAgent& agent = player.addComponent<NavMeshAgent>();
    agent.setRadius(mover.capsuleRadius);
    agent.setHeight(mover.standingHeight);
    agent.setSpeed(mover.walkSpeed);
    agent.setEnabled(false);
    rig.input->navAgent = &agent;

    GameObject& cameraRig = scene.createObject("Camera Rig");
    cameraRig.transform().setPositionAndRotation(feet + glm::vec3(0.f, mover.standingEyeHeight, 0.f),
                                                 math::fromEuler(glm::vec3(0.f, eulerDegrees.y, 0.f)));
    rig.cameraRig = &cameraRig;
    rig.look = &cameraRig.addComponent<KitLook>();
    rig.look->input = rig.input;
    cameraRig.addComponent<KitViewOffsets>().mover = &mover;
    mover.look = rig.look;

    GameObject& camera = scene.createObject("Main Camera", &cameraRig.transform());
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.addComponent<AudioListener>();
    camera.addComponent<Animator>();
    rig.mainCamera = &camera;

    buildWeapons(scene, rig, content);
    rig.kitPlayer->weaponObject = rig.weaponHolder;
    rig.kitPlayer->look = rig.look;
    rig.kitPlayer->cameraTransform = &camera.transform();
    return rig;
}

} // namespace strike::gameplay_scene
