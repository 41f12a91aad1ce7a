/*
 * Points a character at a target and derives the points it is aimed at and sees from. Both target
 * setters write the same three fields together, so nothing of the previous target lingers.
 */
#include "platform/kit/KitNpcCharacter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"

namespace strike {

float KitNpcCharacter::playerAimHeight() const {
    const KitMover* walker = FPSWalker.get();
    // A capsule height of 1.8 gives an aim height of 0.45.
    return walker ? 0.25f * walker->capsuleHeight() : 0.f;
}

void KitNpcCharacter::targetPlayer() {
    target = playerTransform;
    targetEyeHeight = playerAimHeight();
    TargetAIComponent = nullptr;
}

void KitNpcCharacter::targetCharacter(KitNpcCharacter& other) {
    target = &other.transform();
    TargetAIComponent = &other;
    targetEyeHeight = other.eyeHeight;
}

KitPlayer* KitNpcCharacter::player() const {
    // The walker link wins; the player transform is tried only when that link is empty.
    if (const KitMover* walker = FPSWalker.get())
        return walker->gameObject().getComponentInParent<KitPlayer>();
    if (const Transform* t = playerTransform.get()) return t->gameObject().getComponentInParent<KitPlayer>();
    return nullptr;
}

glm::vec3 KitNpcCharacter::eyePosition() const {
    const Transform& t = transform();
    return t.position() + t.up() * eyeHeight;
}

} // namespace strike
