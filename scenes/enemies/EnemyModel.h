#pragma once
// EnemyModel: the look and the hit volumes of the enemy templates, built from primitives under
// the template's "Model" child (the object the animator sits on and that tips over on death).
// Every part is on the enemies' layer with a KitHitLocation routing its damage to the
// character's health: the head is marked as head, torso and body count once, limbs and tail less.
//
//   Soldier: Torso, Head, Left/Right Arm, Left/Right Leg, Gun (with "Muzzle" and its flash)
//   Dog:     Body, Head (its bite starts at "Muzzle"), four legs, Tail
//
// Sizes follow the record's body height and radius; the model's origin is at the feet.

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/content/EnemyTemplateRecord.h"

#include <algorithm>
#include <string>

namespace strike::gameplay_scene {

// What the weapon needs from a model.
struct EnemyModelParts {
    GameObject* model = nullptr;
    Transform* muzzle = nullptr;
    MeshRenderer* muzzleFlash = nullptr; // hidden until a shot
    AudioSource* shotSource = nullptr;   // the gun's (or the jaws') sound
};

inline constexpr glm::vec4 kSoldierCloth{0.28f, 0.34f, 0.2f, 1.f};
inline constexpr glm::vec4 kSoldierSkin{0.78f, 0.6f, 0.47f, 1.f};
inline constexpr glm::vec4 kGunMetal{0.12f, 0.12f, 0.13f, 1.f};
inline constexpr glm::vec4 kDogFur{0.45f, 0.32f, 0.2f, 1.f};
inline constexpr glm::vec4 kFlashColour{1.f, 0.85f, 0.35f, 0.9f};

// A part: a primitive at `at` (local, from the parent) with a matching collider and hit location.
inline GameObject& addBodyPart(Scene& scene, Transform& parent, const std::string& name, MeshShape shape,
                               const glm::vec3& at, const glm::vec3& size, const glm::vec4& colour,
                               float multiplier, bool head = false) {
    GameObject& part = scene.createObject(name, &parent);
    part.setLayer(KitLayers::kEnemy);
    part.transform().setLocalPosition(at);
    part.addComponent<MeshRenderer>(shape, size, colour);
    if (shape == MeshShape::Sphere) part.addComponent<SphereCollider>(size.x * 0.5f);
    else part.addComponent<BoxCollider>(size);
    part.addComponent<KitHitLocation>(multiplier, head);
    return part;
}

inline void addMuzzle(Scene& scene, Transform& parent, const glm::vec3& at, bool flash, EnemyModelParts& parts) {
    GameObject& muzzle = scene.createObject("Muzzle", &parent);
    muzzle.setLayer(KitLayers::kEnemy);
    muzzle.transform().setLocalPosition(at);
    parts.muzzle = &muzzle.transform();
    if (flash) {
        MeshRenderer& f = muzzle.addComponent<MeshRenderer>(MeshShape::Sphere, glm::vec3(0.16f), kFlashColour);
        f.unlit = true;
        f.visible = false;
        parts.muzzleFlash = &f;
    }
    AudioSource& sound = parent.gameObject().addComponent<AudioSource>();
    sound.setSpatialBlend(1.f);
    sound.setMaxDistance(60.f);
    sound.setRolloffMode(AudioRolloffMode::Linear);
    parts.shotSource = &sound;
}

inline EnemyModelParts buildSoldierModel(Scene& scene, GameObject& root, const EnemyTemplateRecord& record) {
    EnemyModelParts parts;
    GameObject& model = scene.createObject("Model", &root.transform());
    model.setLayer(KitLayers::kEnemy);
    parts.model = &model;
    Transform& m = model.transform();
    const float h = record.bodyHeight;
    const float w = std::max(0.2f, record.bodyRadius * 1.8f); // shoulder width
    const float head = 0.14f * h;
    const float legH = 0.46f * h, torsoH = 0.34f * h, armH = 0.32f * h;
    const float limb = 0.2f * w;
    const float torsoMid = legH + torsoH * 0.5f;
    addBodyPart(scene, m, "Torso", MeshShape::Box, {0.f, torsoMid, 0.f}, {w * 0.8f, torsoH, w * 0.45f}, kSoldierCloth,
                KitHitLocation::kBodyMultiplier);
    addBodyPart(scene, m, "Head", MeshShape::Sphere, {0.f, h - head * 0.5f, 0.f}, glm::vec3(head), kSoldierSkin,
                KitHitLocation::kHeadMultiplier, true);
    const float armX = w * 0.4f + limb * 0.5f;
    const float armY = legH + torsoH - armH * 0.5f;
    addBodyPart(scene, m, "Left Arm", MeshShape::Box, {-armX, armY, 0.f}, {limb, armH, limb}, kSoldierCloth,
                KitHitLocation::kLimbMultiplier);
    addBodyPart(scene, m, "Right Arm", MeshShape::Box, {armX, armY, 0.f}, {limb, armH, limb}, kSoldierCloth,
                KitHitLocation::kLimbMultiplier);
    const float legX = w * 0.2f;
    addBodyPart(scene, m, "Left Leg", MeshShape::Box, {-legX, legH * 0.5f, 0.f}, {limb * 1.2f, legH, limb * 1.2f},
                kSoldierCloth, KitHitLocation::kLimbMultiplier);
    addBodyPart(scene, m, "Right Leg", MeshShape::Box, {legX, legH * 0.5f, 0.f}, {limb * 1.2f, legH, limb * 1.2f},
                kSoldierCloth, KitHitLocation::kLimbMultiplier);

    // Held at the right shoulder, pointing forward; no collider (shots pass the gun).
    const float gunLength = 0.7f;
    GameObject& gun = scene.createObject("Gun", &m);
    gun.setLayer(KitLayers::kEnemy);
    gun.transform().setLocalPosition({armX * 0.6f, armY + armH * 0.25f, w * 0.25f + gunLength * 0.5f});
    gun.addComponent<MeshRenderer>(MeshShape::Box, glm::vec3(0.07f, 0.1f, gunLength), kGunMetal);
    addMuzzle(scene, gun.transform(), {0.f, 0.f, gunLength * 0.5f + 0.05f}, true, parts);
    return parts;
}

inline EnemyModelParts buildDogModel(Scene& scene, GameObject& root, const EnemyTemplateRecord& record) {
    EnemyModelParts parts;
    GameObject& model = scene.createObject("Model", &root.transform());
    model.setLayer(KitLayers::kEnemy);
    parts.model = &model;
    Transform& m = model.transform();
    const float h = record.bodyHeight;
    const float length = std::max(0.5f, record.bodyRadius * 2.6f);
    const float width = std::max(0.2f, record.bodyRadius * 1.1f);
    const float legH = 0.5f * h, bodyH = 0.34f * h;
    const float bodyMid = legH + bodyH * 0.5f;
    addBodyPart(scene, m, "Body", MeshShape::Box, {0.f, bodyMid, 0.f}, {width, bodyH, length}, kDogFur,
                KitHitLocation::kBodyMultiplier);
    const float head = 0.3f * h;
    GameObject& headPart = addBodyPart(scene, m, "Head", MeshShape::Sphere,
                                       {0.f, legH + bodyH + head * 0.3f, length * 0.5f + head * 0.35f}, glm::vec3(head),
                                       kDogFur, KitHitLocation::kHeadMultiplier, true);
    const float leg = 0.22f * width;
    const char* legNames[] = {"Front Left Leg", "Front Right Leg", "Back Left Leg", "Back Right Leg"};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (width * 0.5f - leg * 0.5f);
        const float z = (i < 2 ? 1.f : -1.f) * (length * 0.5f - leg);
        addBodyPart(scene, m, legNames[i], MeshShape::Box, {x, legH * 0.5f, z}, {leg, legH, leg}, kDogFur,
                    KitHitLocation::kLimbMultiplier);
    }
    addBodyPart(scene, m, "Tail", MeshShape::Box, {0.f, bodyMid + bodyH * 0.3f, -length * 0.5f - 0.15f},
                {0.06f, 0.06f, 0.3f}, kDogFur, KitHitLocation::kLimbMultiplier);
    addMuzzle(scene, headPart.transform(), {0.f, 0.f, head * 0.5f}, false, parts);
    return parts;
}

} // namespace strike::gameplay_scene
