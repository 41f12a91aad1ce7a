/*
 * Assembles the player from scene objects and wires the kit components to each other.
 * buildPlayerRig makes the player, then the camera rig and camera, then calls buildWeapons and
 * buildBody, filling one PlayerRig as it goes. The helpers read pointers that earlier steps stored
 * in that struct, so the order of the steps matters. Weapon records pass through addWeaponObject,
 * which makes the object and its model, and then through configureGun or configureGrenade, which
 * copy the numbers. The returned struct holds plain pointers to objects created through the scene
 * and owns none of them.
 */
#include "scenes/gameplay/PlayerRig.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitBodyModel.h"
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
#include "scenes/common/GameLayers.h"
#include "scenes/content/GameContent.h"
#include "scenes/visual/AimFieldOfView.h"
#include "scenes/visual/ViewModelMotion.h"
#include "scenes/visual/WeaponModel.h"

#include <string>

namespace strike::gameplay_scene {

namespace {

// Seconds from a melee swing to its hit.
constexpr float kMeleeSwingDelay = 0.25f;
// The weapon holder under the camera (camera space, metres): low and to the right.
constexpr glm::vec3 kHolderPlace{0.2f, -0.2f, 0.42f};

// Copies a gun's record into its KitWeapon. The magazine starts full, with the reserve counted
// separately in ammo.
void configureGun(KitWeapon& w, const WeaponRecord& record) {
    const WeaponRecord::Kit& kit = record.kit;
    w.weaponNumber = record.kitNumber;
    w.bulletsPerClip = kit.magazine;
    w.bulletsLeft = kit.magazine;
    w.ammo = kit.reserve;
    w.reloadTime = kit.reloadTime;
    w.automatic = kit.automatic;
    // The weapon takes seconds between shots, so 10 shots per second become 0.1. A rate of zero or
    // less falls back to one second, which also avoids dividing by zero.
    w.fireRate = kit.fireRate > 0.f ? 1.f / kit.fireRate : 1.f; // record: shots per second
    w.damage = kit.damage;
    w.pellets = kit.pellets;
    w.spread = kit.spread;
    w.range = kit.range;
    w.silenced = kit.silenced;
    // A melee weapon gets its damage and range a second time, in the melee fields, on top of the
    // shot fields filled above. Other guns keep the component's own melee and zoom defaults.
    if (kit.melee) {
        w.meleeSwingDelay = kMeleeSwingDelay;
        w.meleeDamage = kit.damage;
        w.meleeRange = kit.range;
        w.canZoom = false;
    }
}

// Sets up a throwable as a weapon with one round loaded and no reserve. Its number comes from the
// caller, because unlike a gun it is not given one from its record.
void configureGrenade(KitWeapon& w, const GrenadeRecord& record, int weaponNumber) {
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
    // Reads flashBang, so it must come after that flag is set. A flash-bang does no blast damage
    // whatever its record says, though both radii take the record's value.
    g.blastDamage = g.flashBang ? 0.f : record.damage;
    g.bounceMask = GameLayers::kGrenadeBounceMask;
}

// Where each model sits under the weapon holder (camera space, metres): pistols further out and
// centred a little, the scoped sniper lower and further out so that its scope does not fill the view.
glm::vec3 viewModelPlacement(WeaponStyle style) {
    // These offsets add to the holder's own place: a sniper at z 0.08 under a holder at 0.42 sits
    // 0.50 from the camera.
    switch (style) {
    case WeaponStyle::Pistol:
        return {-0.03f, -0.01f, 0.05f};
    case WeaponStyle::Knife:
        return {0.f, -0.02f, 0.02f};
    case WeaponStyle::Grenade:
    case WeaponStyle::FlashBang:
        return {0.f, -0.02f, 0.f};
    case WeaponStyle::Sniper:
        return {0.02f, -0.04f, 0.08f};
    case WeaponStyle::Shotgun:
    case WeaponStyle::Lmg:
        return {0.01f, -0.02f, 0.04f};
    default:
        return {0.01f, -0.02f, 0.05f};
    }
}

// A weapon object under the holder: the KitWeapon, and its first-person model as the "View Model"
// child that ViewModelMotion moves (the weapon object itself stays where the kit puts it).
KitWeapon& addWeaponObject(Scene& scene, PlayerRig& rig, const std::string& name, WeaponStyle style,
                           bool silenced) {
    // Needs rig.weaponHolder, which is dereferenced here, and rig.rack, whose current value is
    // copied into the motion below. buildWeapons therefore sets both before its loops.
    GameObject& object = scene.createObject(name, &rig.weaponHolder->transform());
    KitWeapon& weapon = object.addComponent<KitWeapon>();
    WeaponModelParts model = buildWeaponModel(scene, object.transform(), style, silenced);
    model.root->transform().setLocalPosition(viewModelPlacement(style));
    // A model without a muzzle leaves the weapon's muzzle at its default.
    if (model.muzzle) weapon.muzzle = model.muzzle;
    ViewModelMotion& motion = model.root->addComponent<ViewModelMotion>();
    motion.weapon = &weapon;
    motion.rack = rig.rack;
    if (rig.player) motion.mover = rig.player->getComponent<KitMover>();
    motion.aimer = rig.kitPlayer;
    // Aimed, the gun comes to the middle of the view, a little up and in, under the crosshair.
    const glm::vec3 rest = viewModelPlacement(style);
    // The x shift cancels the holder's and the model's sideways offsets together. For a pistol
    // that is -(0.2 - 0.03) = -0.17, so moving either offset keeps the aimed gun centred.
    motion.aimShift = glm::vec3(-(kHolderPlace.x + rest.x), 0.06f, -0.06f);
    return weapon;
}

// Fills the rack with the guns first and the throwables after them, in the order of the content
// lists. The camera, look and kitPlayer must already be in the rig.
void buildWeapons(Scene& scene, PlayerRig& rig, const GameContent& content) {
    GameObject& holder = scene.createObject("Weapons", &rig.mainCamera->transform());
    holder.transform().setLocalPosition(kHolderPlace);
    holder.addComponent<KitWeaponSway>().look = rig.look;
    rig.weaponHolder = &holder;
    rig.rack = &holder.addComponent<KitWeaponRack>();
    rig.rack->player = rig.kitPlayer;
    for (const WeaponRecord& record : content.weapons) {
        KitWeapon& w =
            addWeaponObject(scene, rig, record.weaponName, weaponStyleOf(record), record.kit.silenced);
        configureGun(w, record);
        rig.guns.push_back(&w);
        rig.rack->weapons.emplace_back(&w);
    }
    // Throwables are numbered on from the gun count: with five guns the first is 6 and the next 7.
    // This matches the rack order as long as the guns' kitNumber values run from 1 without gaps.
    int number = static_cast<int>(content.weapons.size());
    for (const GrenadeRecord& record : content.grenades) {
        const WeaponStyle style =
            record.kind == GrenadeRecord::Kind::Flash ? WeaponStyle::FlashBang : WeaponStyle::Grenade;
        KitWeapon& w = addWeaponObject(scene, rig, record.name, style, false);
        configureGrenade(w, record, ++number);
        rig.grenades.push_back(&w);
        rig.rack->weapons.emplace_back(&w);
        // Throwables are listed twice: among the weapons as KitWeapon, and here as their game
        // objects.
        rig.rack->grenades.emplace_back(&w.gameObject());
    }
}

// Colours of the player's own body, seen only in third person (RGB 0..1, drawn lit).
constexpr glm::vec4 kBodyUniform{0.22f, 0.3f, 0.42f, 1.f};
constexpr glm::vec4 kBodyTrousers{0.16f, 0.18f, 0.22f, 1.f};
constexpr glm::vec4 kBodySkin{0.78f, 0.6f, 0.46f, 1.f};
constexpr glm::vec4 kBodyGear{0.1f, 0.1f, 0.11f, 1.f};

// The body drawn in third person: a separate object that follows the player's feet, built from
// primitives (origin at the feet, +z forward) sized to the standing capsule. No colliders: the
// player's hits are the capsule's.
KitBodyModel& buildBody(Scene& scene, PlayerRig& rig, const KitMover& mover) {
    // Created without a parent, so the body does not inherit the player's transform; KitBodyModel
    // gets that transform below instead.
    GameObject& body = scene.createObject("Player Body");
    body.setLayer(GameLayers::kPlayer);
    body.transform().setPositionAndRotation(rig.player->transform().position(),
                                            rig.player->transform().rotation());
    // All but the gear's box size scales with these two. The trousers box spans 0 to 0.47 h, and
    // the torso box continues from 0.47 h to 0.79 h. The arms start at 0.725 r, just outside the
    // torso's half width of 0.7 r.
    const float h = mover.standingHeight, r = mover.capsuleRadius;
    body.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(r * 1.1f, h * 0.47f, r * 0.8f), kBodyTrousers,
                                    glm::vec3(0.f, h * 0.235f, 0.f));
    body.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(r * 1.4f, h * 0.32f, r * 0.85f), kBodyUniform,
                                    glm::vec3(0.f, h * 0.63f, 0.f));
    body.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(r * 0.45f, h * 0.3f, r * 0.45f), kBodyUniform,
                                    glm::vec3(r * 0.95f, h * 0.62f, 0.05f));
    body.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(r * 0.45f, h * 0.3f, r * 0.45f), kBodyUniform,
                                    glm::vec3(-r * 0.95f, h * 0.62f, 0.05f));
    body.addComponent<MeshRenderer>(MeshShape::Sphere, glm::vec3(h * 0.13f), kBodySkin,
                                    glm::vec3(0.f, h * 0.87f, 0.f));
    body.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(0.08f, 0.1f, 0.5f), kBodyGear,
                                    glm::vec3(r * 0.6f, h * 0.7f, r * 0.7f));
    KitBodyModel& model = body.addComponent<KitBodyModel>();
    model.player = &rig.player->transform();
    model.look = rig.look;
    // Must be set after buildWeapons, otherwise the holder is still null here.
    model.firstPersonView = rig.weaponHolder;
    return model;
}

} // namespace

PlayerRig buildPlayerRig(Scene& scene, const GameContent& content, const glm::vec3& feet,
                         const glm::vec3& eulerDegrees) {
    PlayerRig rig;
    GameObject& player = scene.createObject("Player");
    player.setLayer(GameLayers::kPlayer);
    player.transform().setPositionAndRotation(feet, math::fromEuler(eulerDegrees));
    rig.player = &player;
    rig.input = &player.addComponent<KitInput>();
    KitMover& mover = player.addComponent<KitMover>();
    // Sized from the mover, so the mover is added first. The centre is raised by half the height
    // to put the capsule's bottom at the feet: a height of 1.8 gives a centre at 0.9.
    auto& capsule = player.addComponent<CapsuleCollider>(mover.capsuleRadius, mover.standingHeight, 1,
                                                         glm::vec3(0.f, mover.standingHeight * 0.5f, 0.f));
    mover.bodyCapsule = &capsule;
    mover.input = rig.input;
    player.addComponent<KitAimBob>();
    rig.kitPlayer = &player.addComponent<KitPlayer>();
    rig.kitPlayer->bulletMask = GameLayers::kPlayerBulletMask;
    // Takes its size and speed from the mover, so a scripted walk matches the player's own. It is
    // left disabled, and the input component holds the pointer to it.
    NavMeshAgent& agent = player.addComponent<NavMeshAgent>();
    agent.setRadius(mover.capsuleRadius);
    agent.setHeight(mover.standingHeight);
    agent.setSpeed(mover.walkSpeed);
    agent.setEnabled(false);
    rig.input->navAgent = &agent;

    // Takes only the yaw of the start rotation, while the player object above takes all three
    // angles. A start of (10, 90, 0) turns this rig by (0, 90, 0).
    GameObject& cameraRig = scene.createObject("Camera Rig");
    cameraRig.transform().setPositionAndRotation(feet + glm::vec3(0.f, mover.standingEyeHeight, 0.f),
                                                 math::fromEuler(glm::vec3(0.f, eulerDegrees.y, 0.f)));
    rig.cameraRig = &cameraRig;
    rig.look = &cameraRig.addComponent<KitLook>();
    rig.look->input = rig.input;
    cameraRig.addComponent<KitViewOffsets>().mover = &mover;
    // The mover is created before the look exists, so this link is made only now.
    mover.look = rig.look;

    GameObject& camera = scene.createObject("Main Camera", &cameraRig.transform());
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.addComponent<AimFieldOfView>().player = rig.kitPlayer;
    camera.addComponent<AudioListener>();
    camera.addComponent<Animator>();
    rig.mainCamera = &camera;

    // Runs once the player, look and main camera are in the rig, and before the lines below, which
    // use the weapon holder it creates.
    buildWeapons(scene, rig, content);
    rig.kitPlayer->weaponObject = rig.weaponHolder;
    rig.kitPlayer->look = rig.look;
    rig.kitPlayer->cameraTransform = &camera.transform();
    rig.body = &buildBody(scene, rig, mover);
    return rig;
}

} // namespace strike::gameplay_scene
