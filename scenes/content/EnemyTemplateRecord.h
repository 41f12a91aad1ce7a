#pragma once
// EnemyTemplateRecord: the editor values of an enemy template ("Soldier", "Dog"). Spawners clone
// the template's object and then hand it their own hit points, damage and behaviour switches.
// World units, seconds, degrees; volumes and chances in [0, 1].

#include "scenes/content/EnumNames.h"

#include <span>
#include <string>
#include <vector>

namespace strike {

struct EnemyTemplateRecord {
    enum class Type { Soldier = 0, Dog = 1 }; // the classification tag every enemy carries

    // Animation state names the enemy's animator plays for "AnimState" 0 to 3, and its burst trigger.
    struct Animator {
        std::string idle = "Idle";
        std::string walk = "Walk";
        std::string run = "Run";
        std::string shoot = "Shoot";
        std::string attackTrigger = "Attack";
    };

    std::string name; // unique; spawners name it
    Type enemyType = Type::Soldier;
    std::string model; // visual model name

    // Body and health.
    float hitPoints = 100.f;       // [> 0] health when no spawner sets it
    float bodyRadius = 0.4f;       // [> 0] hit capsule and navigation agent radius
    float bodyHeight = 1.8f;       // [> 0] hit capsule height
    float eyeHeight = 1.6f;        // [> 0] origin of the sight ray above the feet
    int factionNum = 2;            // [1, 3] 1 friendly, 2 hostile to the player, 3 hostile to all
    float randomSpawnChance = 1.f; // [0, 1] chance the enemy stays in the scene
    bool ignoreFriendlyFire = false;

    // Movement.
    float runSpeed = 6.f;          // [> 0] units per second
    float walkSpeed = 1.f;         // (0, runSpeed]
    float pickNextDestDist = 2.5f; // [> 0] arrival radius at waypoints and posts

    // Perception and attack.
    float shootRange = 15.f;      // (0, attackRange] stops and fires within it
    float attackRange = 30.f;     // [> 0] detection and pursuit range
    float listenRange = 30.f;     // [>= 0] hears gunfire within it
    float sneakRangeMod = 0.4f;   // [0, 1] detection factor while the player crouches
    float delayShootTime = 0.35f; // [>= 0] wind-up before a burst
    float shotDuration = 0.f;     // [>= 0] base pause after a burst

    // The enemy's weapon.
    float damage = 10.f;  // [>= 0] per shot when no spawner sets it
    int burstLength = 3;  // [>= 1] shots per burst
    float fireRate = 8.f; // [> 0] shots per second within a burst
    float spread = 2.f;   // [0, 45] degrees of aim scatter
    bool melee = false;   // attacks by contact (a bite); shootRange is its reach

    // Voice and footsteps.
    std::vector<std::string> tauntSounds, alertSounds, footstepSounds; // clip names
    float tauntDelay = 2.f;                                            // [>= 0] seconds between voice lines
    float tauntChance = 0.5f;                                          // [0, 1] per attack tick
    float tauntVol = 0.7f, alertVol = 0.7f, vocalVol = 0.7f, footStepVol = 0.5f; // [0, 1]
    float walkStepTime = 1.f, runStepTime = 1.f; // [> 0] seconds between footsteps
    float idleYaw = 0.f, movingYaw = 0.f;        // degrees the model is turned standing / moving

    Animator animator;
};

// JSON spellings of the type: "Soldier", "Dog".
std::span<const EnumName<EnemyTemplateRecord::Type>> enemyTypeNames();

} // namespace strike
