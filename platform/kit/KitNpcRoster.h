#pragma once
// KitNpcRoster: the scene's registry of non-player characters and their factions, on the object
// named "NPC Manager" (one per scene). Characters register themselves before their first frame;
// their health removes them when they die. The closest-target search picks a character's target
// among the registered characters of hostile factions and the player.
//
// Factions: 1 is friendly to the player; 1 considers 2 and 3, 2 considers 1 and 3, 3 considers 1
// and 2; any other faction considers nobody.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace strike {

class GameObject;
class KitNpcCharacter;
class Scene;

class KitNpcRoster final : public Component {
public:
    static constexpr const char* kObjectName = "NPC Manager";
    // Player detection range factor while prone, on top of sneakRangeMod.
    static constexpr float kProneSneakFactor = 0.75f;

    KitNpcRoster() = default;
    // The list is run-time state: a copy starts empty.
    KitNpcRoster(const KitNpcRoster& other) : Component(other) {}

    // The roster on the scene's active "NPC Manager" object; null when the object or its roster
    // is missing (logged unless `logMissing` is false).
    static KitNpcRoster* find(const Scene& scene, bool logMissing = true);

    // Appends `character` unless it is already registered.
    void add(KitNpcCharacter& character);
    // Removes `character`; nothing happens when it is not registered.
    void remove(const KitNpcCharacter& character);
    bool contains(const KitNpcCharacter& character) const;
    // Registered characters still alive (destroyed ones are dropped as they are found).
    std::size_t size() const;
    const std::vector<Ref<KitNpcCharacter>>& characters() const { return characters_; }

    // True when a character of faction `self` considers one of faction `other` a candidate.
    static bool hostile(int self, int other);

    // Decides `character`'s target. `self` is its object (excluded from the candidates),
    // `position` its position, `range` its working detection range, `faction` its faction.
    // - candidates: registered characters (active, not `self`) nearer than `range` whose faction
    //   is hostile; the nearest wins;
    // - the player's detection range is `range`, × sneakRangeMod while the player crouches, ×
    //   sneakRangeMod × 0.75 while prone, unreduced once heardPlayer is set;
    // - the player becomes the target when the character hunts, or when `faction` is not 1 and
    //   the player is nearer than its detection range and than the nearest candidate; otherwise
    //   the nearest candidate becomes the target (its transform, its character, its eyeHeight,
    //   lastVisibleTargetPosition at its eye); otherwise nothing changes.
    // Returns true when a target was set.
    bool findClosestTarget(GameObject& self, KitNpcCharacter& character, const glm::vec3& position,
                           float range, int faction);

private:
    void dropDead();

    std::vector<Ref<KitNpcCharacter>> characters_;
};

} // namespace strike
