/*
 * Assembles the soldier and dog figures from boxes and spheres under a "Model" object, with body
 * proportions derived from the record's height and radius. Parts made by addBodyPart carry a
 * collider and a damage multiplier, addDetail hangs purely drawn shapes on them, and addMuzzle
 * creates the firing point and the shot sound. The returned EnemyModelParts refers to objects and
 * components living in the scene. In model space the ground is y = 0 and forward is +z.
 */
#include "scenes/enemies/EnemyModel.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/content/EnemyTemplateRecord.h"
#include "scenes/visual/CharacterPose.h"

#include <algorithm>
#include <string>

namespace strike::gameplay_scene {

namespace {

// The jacket is a brighter green than the levels' browns, dirt and brick, so a soldier stands
// out against every wall; the vest stays dark so the figure keeps its shape.
constexpr glm::vec4 kSoldierCloth{0.36f, 0.52f, 0.2f, 1.f};     // jacket and sleeves, field green
constexpr glm::vec4 kSoldierTrousers{0.42f, 0.38f, 0.25f, 1.f}; // the camouflage's khaki
constexpr glm::vec4 kSoldierVest{0.2f, 0.24f, 0.15f, 1.f};
constexpr glm::vec4 kSoldierHelmet{0.3f, 0.42f, 0.2f, 1.f};
constexpr glm::vec4 kSoldierBoots{0.12f, 0.1f, 0.08f, 1.f};
constexpr glm::vec4 kSoldierSkin{0.78f, 0.6f, 0.47f, 1.f};
constexpr glm::vec4 kGunMetal{0.12f, 0.12f, 0.13f, 1.f};
constexpr glm::vec4 kDogFur{0.45f, 0.32f, 0.2f, 1.f};
constexpr glm::vec4 kDogDark{0.18f, 0.13f, 0.09f, 1.f}; // ears, muzzle, nose
constexpr glm::vec4 kFlashColour{1.f, 0.85f, 0.35f, 0.9f};

// A part: a primitive at `at` (local, from the parent) with a matching collider and hit location.
GameObject& addBodyPart(Scene& scene, Transform& parent, const std::string& name, MeshShape shape,
                        const glm::vec3& at, const glm::vec3& size, const glm::vec4& colour, float multiplier,
                        bool head = false) {
    GameObject& part = scene.createObject(name, &parent);
    part.setLayer(KitLayers::kEnemy);
    part.transform().setLocalPosition(at);
    part.addComponent<MeshRenderer>(shape, size, colour);
    // The sphere's radius comes from size.x alone, so a spherical part needs equal sides for its
    // collider to match the drawing. Details have no collider and may be stretched.
    if (shape == MeshShape::Sphere)
        part.addComponent<SphereCollider>(size.x * 0.5f);
    else
        part.addComponent<BoxCollider>(size);
    part.addComponent<KitHitLocation>(multiplier, head);
    return part;
}

// A drawn detail on a part (helmet, boots, the rifle's stock): one more shape drawn by the part's
// own object at `at` in its space, so it needs no object or transform of its own and moves with
// the part for free. No collider: shots count on the part.
MeshRenderer& addDetail(Transform& part, MeshShape shape, const glm::vec3& at, const glm::vec3& size,
                        const glm::vec4& colour) {
    return part.gameObject().addComponent<MeshRenderer>(shape, size, colour, at);
}

// Creates the muzzle as a child of `parent` but puts the sound source on `parent` itself. Without
// `flash`, parts.muzzleFlash is not assigned, so users of the parts must allow for a model that
// has none.
void addMuzzle(Scene& scene, Transform& parent, const glm::vec3& at, bool flash, EnemyModelParts& parts) {
    GameObject& muzzle = scene.createObject("Muzzle", &parent);
    muzzle.setLayer(KitLayers::kEnemy);
    muzzle.transform().setLocalPosition(at);
    parts.muzzle = &muzzle.transform();
    if (flash) {
        MeshRenderer& f =
            muzzle.addComponent<MeshRenderer>(MeshShape::Sphere, glm::vec3(0.16f), kFlashColour);
        f.unlit = true;
        // The flash starts hidden; whoever fires shows it through parts.muzzleFlash.
        f.visible = false;
        parts.muzzleFlash = &f;
    }
    AudioSource& sound = parent.gameObject().addComponent<AudioSource>();
    sound.setSpatialBlend(1.f);
    sound.setMaxDistance(60.f);
    sound.setRolloffMode(AudioRolloffMode::Linear);
    parts.shotSource = &sound;
}

} // namespace

EnemyModelParts buildSoldierModel(Scene& scene, GameObject& root, const EnemyTemplateRecord& record) {
    EnemyModelParts parts;
    GameObject& model = scene.createObject("Model", &root.transform());
    model.setLayer(KitLayers::kEnemy);
    parts.model = &model;
    Transform& m = model.transform();
    const float h = record.bodyHeight;
    // A bodyRadius of 0.4 gives 0.72; a radius of 0.1 would give 0.18 and is raised to 0.2.
    const float w = std::max(0.2f, record.bodyRadius * 1.8f); // shoulder width
    const float head = 0.14f * h;
    // Legs and torso stack to 0.8 of the height and the head fills the top 0.14, leaving a gap of
    // 0.06 for the neck. For a height of 2 the legs end at 0.92, the torso at 1.6, and the head
    // spans 1.72 to 2.
    const float legH = 0.46f * h, torsoH = 0.34f * h, armH = 0.32f * h;
    const float limb = 0.2f * w;
    const float torsoMid = legH + torsoH * 0.5f;
    GameObject& torso =
        addBodyPart(scene, m, "Torso", MeshShape::Box, {0.f, torsoMid, 0.f}, {w * 0.8f, torsoH, w * 0.45f},
                    kSoldierCloth, KitHitLocation::kBodyMultiplier);
    // Slightly wider and deeper than the torso box, so the vest covers it instead of disappearing
    // inside; being shorter, it leaves cloth showing above and below.
    addDetail(torso.transform(), MeshShape::Box, {0.f, torsoH * 0.05f, 0.f},
              {w * 0.84f, torsoH * 0.7f, w * 0.5f}, kSoldierVest);
    GameObject& headPart = addBodyPart(scene, m, "Head", MeshShape::Sphere, {0.f, h - head * 0.5f, 0.f},
                                       glm::vec3(head), kSoldierSkin, KitHitLocation::kHeadMultiplier, true);
    // Wider than the head but raised and flattened: it spans from 0.2 of the head size below the
    // centre to 0.6 above, leaving the lower face uncovered.
    addDetail(headPart.transform(), MeshShape::Sphere, {0.f, head * 0.2f, -head * 0.04f},
              {head * 1.18f, head * 0.8f, head * 1.22f}, kSoldierHelmet);
    // Half the torso's width plus half an arm, so the arm touches the torso's side without
    // overlapping. With w = 0.72 that is 0.288 + 0.072 = 0.36. armY below puts the arm's top level
    // with the torso's.
    const float armX = w * 0.4f + limb * 0.5f;
    const float armY = legH + torsoH - armH * 0.5f;
    for (const float side : {-1.f, 1.f}) {
        GameObject& arm = addBodyPart(scene, m, side < 0.f ? "Left Arm" : "Right Arm", MeshShape::Box,
                                      {side * armX, armY, 0.f}, {limb, armH, limb}, kSoldierCloth,
                                      KitHitLocation::kLimbMultiplier);
        addDetail(arm.transform(), MeshShape::Sphere, {0.f, -armH * 0.5f, 0.f}, glm::vec3(limb * 0.9f),
                  kSoldierSkin);
    }
    const float legX = w * 0.2f;
    for (const float side : {-1.f, 1.f}) {
        GameObject& leg = addBodyPart(scene, m, side < 0.f ? "Left Leg" : "Right Leg", MeshShape::Box,
                                      {side * legX, legH * 0.5f, 0.f}, {limb * 1.2f, legH, limb * 1.2f},
                                      kSoldierTrousers, KitHitLocation::kLimbMultiplier);
        // The boot's underside is level with the leg's: 0.42 + 0.08 = 0.5 of legH below the leg's
        // centre, which is the ground. The forward shift makes the toe stick out in front.
        addDetail(leg.transform(), MeshShape::Box, {0.f, -legH * 0.42f, limb * 0.2f},
                  {limb * 1.3f, legH * 0.16f, limb * 1.7f}, kSoldierBoots);
    }

    // Held at the right shoulder, pointing forward; no collider (shots pass the gun).
    const float gunLength = 0.7f;
    GameObject& gun = scene.createObject("Gun", &m);
    gun.setLayer(KitLayers::kEnemy);
    // The gun has a fixed length and does not scale with the record. Adding half of it to w * 0.25
    // puts its nominal rear end at the front face of the vest.
    gun.transform().setLocalPosition({armX * 0.6f, armY + armH * 0.25f, w * 0.25f + gunLength * 0.5f});
    gun.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(0.06f, 0.09f, gunLength * 0.55f), kGunMetal,
                                   glm::vec3(0.f, 0.f, -gunLength * 0.1f));
    Transform& g = gun.transform();
    addDetail(g, MeshShape::Box, {0.f, 0.015f, gunLength * 0.33f}, {0.025f, 0.025f, gunLength * 0.34f},
              kGunMetal);
    addDetail(g, MeshShape::Box, {0.f, -0.015f, -gunLength * 0.42f}, {0.05f, 0.09f, gunLength * 0.22f},
              kSoldierVest);
    addDetail(g, MeshShape::Box, {0.f, -0.09f, gunLength * 0.04f}, {0.035f, 0.12f, 0.06f}, kGunMetal);
    addDetail(g, MeshShape::Box, {0.f, 0.06f, -gunLength * 0.05f}, {0.02f, 0.03f, 0.08f}, kGunMetal);
    // The barrel ends at half of gunLength from the gun's centre, so the muzzle sits 0.05 beyond
    // its tip at the same height.
    addMuzzle(scene, gun.transform(), {0.f, 0.015f, gunLength * 0.5f + 0.05f}, true, parts);
    model.addComponent<CharacterPose>();
    // The hit volumes move with the model as one collision object.
    model.addComponent<ColliderBody>();
    return parts;
}

EnemyModelParts buildDogModel(Scene& scene, GameObject& root, const EnemyTemplateRecord& record) {
    EnemyModelParts parts;
    GameObject& model = scene.createObject("Model", &root.transform());
    model.setLayer(KitLayers::kEnemy);
    parts.model = &model;
    Transform& m = model.transform();
    const float h = record.bodyHeight;
    // The lower limits keep a dog with a small radius from shrinking to a sliver; a radius of 0.4
    // gives a length of 1.04 and a width of 0.44.
    const float length = std::max(0.5f, record.bodyRadius * 2.6f);
    const float width = std::max(0.2f, record.bodyRadius * 1.1f);
    const float legH = 0.5f * h, bodyH = 0.34f * h;
    const float bodyMid = legH + bodyH * 0.5f;
    addBodyPart(scene, m, "Body", MeshShape::Box, {0.f, bodyMid, 0.f}, {width, bodyH, length}, kDogFur,
                KitHitLocation::kBodyMultiplier);
    const float head = 0.3f * h;
    // The head overlaps the upper front edge of the body, so no neck is needed. Its top reaches
    // 1.08 times bodyHeight.
    GameObject& headPart = addBodyPart(scene, m, "Head", MeshShape::Sphere,
                                       {0.f, legH + bodyH + head * 0.3f, length * 0.5f + head * 0.35f},
                                       glm::vec3(head), kDogFur, KitHitLocation::kHeadMultiplier, true);
    const float leg = 0.22f * width;
    const char* legNames[] = {"Front Left Leg", "Front Right Leg", "Back Left Leg", "Back Right Leg"};
    for (int i = 0; i < 4; ++i) {
        // Must agree with the order of legNames: even i is left (-x), and the first two are front
        // (+z). Moving in by half a leg sets the leg's outer face flush with the body's side.
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (width * 0.5f - leg * 0.5f);
        const float z = (i < 2 ? 1.f : -1.f) * (length * 0.5f - leg);
        addBodyPart(scene, m, legNames[i], MeshShape::Box, {x, legH * 0.5f, z}, {leg, legH, leg}, kDogFur,
                    KitHitLocation::kLimbMultiplier);
    }
    // The tail is 0.3 long, so a centre 0.15 behind the body makes it start exactly at the rear
    // face.
    addBodyPart(scene, m, "Tail", MeshShape::Box, {0.f, bodyMid + bodyH * 0.3f, -length * 0.5f - 0.15f},
                {0.06f, 0.06f, 0.3f}, kDogFur, KitHitLocation::kLimbMultiplier);
    Transform& hd = headPart.transform();
    addDetail(hd, MeshShape::Box, {0.f, -head * 0.12f, head * 0.5f}, {head * 0.45f, head * 0.4f, head * 0.6f},
              kDogFur);
    // The snout above runs from 0.2 to 0.8 of the head size ahead of the centre, which puts the
    // nose right on its tip.
    addDetail(hd, MeshShape::Sphere, {0.f, -head * 0.02f, head * 0.8f}, glm::vec3(head * 0.16f), kDogDark);
    for (const float side : {-1.f, 1.f})
        addDetail(hd, MeshShape::Box, {side * head * 0.3f, head * 0.5f, -head * 0.1f},
                  {head * 0.16f, head * 0.38f, head * 0.12f}, kDogDark);
    addDetail(hd, MeshShape::Box, {0.f, -head * 0.3f, -head * 0.3f}, {head * 0.8f, head * 0.14f, head * 0.5f},
              {0.6f, 0.12f, 0.1f, 1.f});
    // The firing point is on the front of the head sphere, and the sound source goes on the head.
    // No flash is made, so parts.muzzleFlash is left unassigned for dogs.
    addMuzzle(scene, hd, {0.f, 0.f, head * 0.5f}, false, parts);
    model.addComponent<CharacterPose>();
    // The hit volumes move with the model as one collision object.
    model.addComponent<ColliderBody>();
    return parts;
}

} // namespace strike::gameplay_scene
