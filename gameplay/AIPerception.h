#pragma once
// AIPerception: what a character sees and hears. Once per behaviour tick the perception step
// (CanSeeTarget) drops a target that is gone, listens for the player's gunfire, follows the
// player's lean out of cover, and casts the sight ray at the target; the watch step around it,
// shared by the stand-watch and patrol loops, also widens the range while the character is hurt
// and asks the roster for the closest target. The results are kept here until the next test.
//
// Each operation takes the character whose links and settings it reads.

#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace strike {

class AI;
class Collider;
class KitWeapon;

class AIPerception {
public:
    static constexpr std::size_t kSightHitCapacity = 32;

    bool targetVisible() const { return targetVisible_; }
    const glm::vec3& targetPos() const { return targetPos_; }
    const glm::vec3& targetDirection() const { return targetDirection_; }
    float targetDistance() const { return targetDistance_; }
    // Every hit of the last sight ray; the pointers inside are valid until the end of that frame.
    const std::vector<RaycastHit>& hits() const { return hits_; }
    const RaycastHit& attackHit() const { return attackHit_; }
    bool sightBlocked() const { return sightBlocked_; }
    bool pursueTarget() const { return pursueTarget_; }
    float spawnTime() const { return spawnTime_; }
    bool collisionState() const { return collisionState_; }
    KitWeapon* playerWeaponComponent() const; // the player's weapon as last sampled by hearing

    // When the character is enabled: the sight buffer, its own colliders and the sight layers.
    void onEnable(AI& ai);
    // Perception is blind for a moment after each spawn.
    void spawned(float now) { spawnTime_ = now; }

    void CanSeeTarget(AI& ai);
    // The watch step: true when the attack loop is due.
    bool WatchStep(AI& ai);

private:
    bool hearPlayer(AI& ai, float distance);
    void handleLean(AI& ai, float distance);
    bool alert(const AI& ai) const;
    void testSight(AI& ai, const glm::vec3& eye);
    bool walkHits(const AI& ai) const;
    void sightBlockedByOther(AI& ai);
    void switchOffPlayerCollisions(AI& ai);

    bool targetVisible_ = false;
    glm::vec3 targetPos_{0.f}, targetDirection_{0.f};
    float targetDistance_ = 0.f;
    std::vector<RaycastHit> hits_;
    RaycastHit attackHit_; // the target hit of the last successful sight test
    bool sightBlocked_ = false;
    bool pursueTarget_ = false;
    std::uint32_t searchMask_ = 1059841u; // layers 0, 10, 11, 13, 20
    float spawnTime_ = 0.f;
    bool collisionState_ = false;          // collisions with the player's capsule are switched off
    std::vector<Ref<Collider>> colliders_; // the character's own colliders, children included
    Ref<KitWeapon> playerWeaponComponent_;
};

} // namespace strike
