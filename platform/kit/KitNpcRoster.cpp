/*
 * Holds the scene's list of characters and picks the closest hostile target for one of them. The
 * list keeps references that can outlive their characters: add and remove purge the empty ones,
 * while counting and searching skip them. findClosestTarget writes its choice straight into the
 * asking character through targetPlayer or targetCharacter, and leaves it untouched when it
 * returns false.
 */
#include "platform/kit/KitNpcRoster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitNpcCharacter.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace strike {

KitNpcRoster* KitNpcRoster::find(const Scene& scene, bool logMissing) {
    GameObject* manager = scene.find(kObjectName);
    KitNpcRoster* roster = manager ? manager->getComponent<KitNpcRoster>() : nullptr;
    if (!roster && logMissing) {
        if (!manager)
            Log::error("KitNpcRoster::find: scene '", scene.name(), "' has no active object named \"",
                       kObjectName, "\"");
        else
            Log::error("KitNpcRoster::find: \"", kObjectName, "\" in scene '", scene.name(),
                       "' has no KitNpcRoster");
    }
    return roster;
}

void KitNpcRoster::add(KitNpcCharacter& character) {
    dropDead();
    // Adding a character twice keeps a single entry.
    if (!contains(character)) characters_.emplace_back(character);
}

void KitNpcRoster::remove(const KitNpcCharacter& character) {
    std::erase_if(characters_, [&](const Ref<KitNpcCharacter>& r) { return !r || r.get() == &character; });
}

bool KitNpcRoster::contains(const KitNpcCharacter& character) const {
    return std::any_of(characters_.begin(), characters_.end(),
                       [&](const Ref<KitNpcCharacter>& r) { return r.get() == &character; });
}

std::size_t KitNpcRoster::size() const {
    return static_cast<std::size_t>(std::count_if(characters_.begin(), characters_.end(),
                                                  [](const Ref<KitNpcCharacter>& r) { return r.alive(); }));
}

void KitNpcRoster::dropDead() {
    std::erase_if(characters_, [](const Ref<KitNpcCharacter>& r) { return !r; });
}

// The relation is symmetric. Equal numbers are not hostile, 3 against 3 included, and a number
// outside 1 to 3 on either side gives false.
bool KitNpcRoster::hostile(int self, int other) {
    switch (self) {
    case 1:
        return other == 2 || other == 3;
    case 2:
        return other == 1 || other == 3;
    case 3:
        return other == 1 || other == 2;
    default:
        return false;
    }
}

bool KitNpcRoster::findClosestTarget(GameObject& self, KitNpcCharacter& character, const glm::vec3& position,
                                     float range, int faction) {
    KitNpcCharacter* nearest = nullptr;
    // Starting at range makes it the search limit too. The comparison is strict, so a character
    // exactly at range is left out and, of two equally close, the one listed first wins.
    float nearestDistance = range;
    for (const Ref<KitNpcCharacter>& ref : characters_) {
        KitNpcCharacter* other = ref.get();
        // The faction first: most of a crowd are friends, and their objects need not be read.
        if (!other || other == &character || !hostile(faction, other->factionNum)) continue;
        if (&other->gameObject() == &self || !other->gameObject().activeInHierarchy()) continue;
        const float d = glm::distance(position, other->transform().position());
        if (d < nearestDistance) {
            nearest = other;
            nearestDistance = d;
        }
    }

    if (const Transform* player = character.playerTransform.get()) {
        float detection = range;
        if (const KitMover* walker = character.FPSWalker.get(); walker && !character.heardPlayer) {
            // Sneaking shortens the range only while the player has not been heard. With a range
            // of 50 and a factor of 0.4, a crouching player is detected within 20; prone shortens
            // it by a further factor, but crouched wins when both flags are set.
            if (walker->crouched())
                detection *= character.sneakRangeMod;
            else if (walker->prone())
                detection *= character.sneakRangeMod * kProneSneakFactor;
        }
        const float d = glm::distance(position, player->position());
        // A hunter takes the player at any distance, even past a closer enemy. Otherwise faction 1
        // does not pick the player, and the others need it inside the detection range and closer
        // than the nearest character.
        if (character.huntPlayer || (faction != 1 && d < detection && (!nearest || d < nearestDistance))) {
            character.targetPlayer();
            return true;
        }
    }

    if (!nearest) return false;
    character.targetCharacter(*nearest);
    const Transform& t = nearest->transform();
    // Gives the weapon an aim point at once, at the target's eye. The player branch above leaves
    // this position as it was.
    character.lastVisibleTargetPosition = t.position() + t.up() * nearest->eyeHeight;
    return true;
}

} // namespace strike
