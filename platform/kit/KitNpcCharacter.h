#pragma once
// KitNpcCharacter: the part of a non-player character that the kit's NPC components share with
// the character's behaviour. The game's behaviour component derives from it; the registry
// (KitNpcRoster), the weapon (KitNpcGun) and the health (KitNpcHealth) read and write these fields
// and nothing else of the behaviour. Distances are world units, times seconds of scaled game time.
//
// Everything below is public state with the behaviour's own names so the behaviour uses it as its
// own fields. The links are set by the behaviour when it is enabled (the player from the main
// camera, the agent and the voice source of its object).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace strike {

class AudioSource;
class KitMover;
class KitPlayer;
class NavMeshAgent;
class Transform;

class KitNpcCharacter : public Behaviour {
public:
    KitNpcCharacter() = default;
    KitNpcCharacter(const KitNpcCharacter& other) = default;

    // --- configuration ---
    // 1 friendly to the player, 2 hostile to the player and to faction 1, 3 hostile to everybody.
    int factionNum = 1;
    bool huntPlayer = false;         // targets the player without detecting it first
    float eyeHeight = 0.4f;          // sight origin (and aim point for others) above the position
    float sneakRangeMod = 0.4f;      // factor on the player detection range while the player crouches
    bool ignoreFriendlyFire = false; // the player's hits do not turn the character against it

    // --- links (set by the behaviour) ---
    Ref<Transform> playerTransform;
    Ref<KitMover> FPSWalker;  // the player's walker: capsule height, crouch and prone flags
    Ref<NavMeshAgent> agent;  // stopped on death
    Ref<AudioSource> vocalFx; // the voice; stopped on death

    // --- perception state, shared with the kit ---
    Ref<Transform> target;                    // the player's transform, its lean point or another character's
    float targetEyeHeight = 0.f;              // height above the target's position that is aimed at
    Ref<KitNpcCharacter> TargetAIComponent;   // the target's character; empty for the player
    glm::vec3 lastVisibleTargetPosition{0.f}; // where the weapon aims
    bool heardPlayer = false;
    bool damaged = false;        // set by the health when it retargets; the behaviour clears it
    bool playerAttacked = false; // the player's hit turned the character against the player
    bool playerIsBehind = false; // the last sight test found the player in the rear blind zone
    float attackedTime = -16.f;  // last time the character was hurt

    // 0.25 × the player's capsule height (0 without a walker): the player's aim height.
    float playerAimHeight() const;
    // target := the player's transform, targetEyeHeight := playerAimHeight(), no target character.
    void targetPlayer();
    // target := `other`'s transform, TargetAIComponent := other, targetEyeHeight := its eyeHeight.
    void targetCharacter(KitNpcCharacter& other);
    // The player component on the walker's object (null when there is no player).
    KitPlayer* player() const;
    // Position + up × eyeHeight.
    glm::vec3 eyePosition() const;
};

} // namespace strike
