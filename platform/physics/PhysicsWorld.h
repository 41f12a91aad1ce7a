#pragma once
// PhysicsWorld: the scene's collision world (Bullet's btCollisionWorld with a dynamic AABB tree;
// no rigid-body dynamics). Colliders register themselves while enabled; in FramePhase::Physics
// the world copies moved colliders' poses into Bullet, then runs the trigger volumes. Queries see
// the poses of the last sync: code that moves things and queries in the same frame calls
// syncTransforms() first.
//
// Queries take a layer mask (bit i = layer i), whether triggers count, and an optional `self`
// collider that is never hit and whose ignoreCollision pairs are honoured. Results that are spans
// live in buffers owned by the world: valid until the next query of the same world. Queries do
// not allocate once those buffers have grown to the level's needs.

#include "platform/core/Service.h"
#include "platform/physics/Layers.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btNullPairCache;
struct btDbvtBroadphase;
class btSphereShape;
class btCollisionObject;
class btVector3;

namespace strike {

class Scene;
class Collider;
class ColliderBody;
class TriggerVolume;
struct OverlapCallback;
namespace rays {
class RayCaster;
}

class PhysicsWorld final : public Service {
public:
    // Rays and casts longer than this (world units) are cut to it, so "infinite" reaches stay
    // within float precision.
    static constexpr float kMaxDistance = 10000.f;
    // A collider reaching farther from the origin than this, in world units, is refused: Bullet's
    // float broadphase breaks down on boxes of such sizes (a level is a few hundred units across).
    static constexpr float kMaxCoordinate = 1e6f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, created on first use.
    static PhysicsWorld& of(Scene& scene);

    void onPhase(FramePhase phase, Engine& engine) override;
    // Copies the pose of every collider whose transform changed since the last sync into Bullet.
    // Only those are visited: transforms report changes, so resting colliders cost nothing.
    void syncTransforms();

    // Closest hit along the ray. `direction` need not be unit length. A collider the ray starts
    // inside is not reported.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kMaxDistance,
                                      std::uint32_t mask = Layers::kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore,
                                      const Collider* self = nullptr);
    // Every hit along the ray, in the order the broadphase tree is walked (not sorted by distance).
    std::span<const RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = kMaxDistance,
                                           std::uint32_t mask = Layers::kDefaultRaycastLayers,
                                           QueryTriggers triggers = QueryTriggers::Ignore,
                                           const Collider* self = nullptr);
    // Closest hit on the segment from `from` to `to`.
    std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to,
                                       std::uint32_t mask = Layers::kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore,
                                       const Collider* self = nullptr);
    // First hit of a sphere swept along the ray; `distance` is how far its centre travelled.
    // Colliders the sphere already touches or overlaps at its start are not reported.
    std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = kMaxDistance,
                                         std::uint32_t mask = Layers::kDefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore,
                                         const Collider* self = nullptr);
    // Colliders touching or inside the sphere, each once.
    std::span<Collider* const> overlapSphere(const glm::vec3& center, float radius,
                                             std::uint32_t mask = Layers::kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore,
                                             const Collider* self = nullptr);
    // Colliders overlapping `probe` (registered here) at its last synced pose, each once, never
    // `probe` itself.
    std::span<Collider* const> overlapCollider(const Collider& probe, std::uint32_t mask = Layers::kAllLayers,
                                               QueryTriggers triggers = QueryTriggers::Ignore);

    // While ignored, queries made on behalf of one (`self`) never hit the other, and a trigger
    // volume never reports the other. Lasts until undone or either collider is destroyed.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoring(const Collider& a, const Collider& b) const;

    std::size_t colliderCount() const { return colliders_.size(); }
    // Queries handed to Bullet since the world was made (rays, sweeps and overlap tests; a query
    // refused for bad input, or a linecast of zero length, is not counted). Benchmarks and
    // profiling read it to see how many queries a frame makes.
    std::uint64_t queryCount() const { return queries_; }
    // The Bullet world itself, for queries this class does not offer. Do not add objects to it.
    // An object's user pointer is its Collider, except for a ColliderBody's object (user index
    // ColliderBody::kBulletTag), whose pointer is the body and whose compound holds its members.
    btCollisionWorld& bullet() { return *world_; }

private:
    friend class Collider;
    friend class ColliderBody;
    friend class TriggerVolume;

    // --- registration (Collider and TriggerVolume) ---
    void add(Collider& collider);
    // `notify` false skips the trigger volumes' exit calls (a collider in its destructor).
    void remove(Collider& collider, bool notify = true);
    void add(TriggerVolume& volume);
    void remove(TriggerVolume& volume);
    void add(ColliderBody& body);
    void remove(ColliderBody& body);
    // A registered collider's pose changed: it is synced at the next syncTransforms.
    void queueSync(Collider& collider);
    // Brings a moved object's broadphase box up to date, given the shape's box (min, max) at its
    // new pose. Queries cull by the broadphase's fattened boxes and then test the shape where it
    // is, so a box that still holds the shape is left be.
    void refreshBounds(btCollisionObject& object, const btVector3& min, const btVector3& max);

    bool prepareRay(const char* where, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    glm::vec3& to, float& length);
    bool reportOnce(unsigned problem);
    // The members of the bodies an overlap query met, each tested against `probe` as a shape of
    // its own (see OverlapCallback).
    void overlapMembers(btCollisionObject& probe, OverlapCallback& cb);
    void stepVolumes();
    void forgetInVolumes(Collider& collider);
    // Hands the colliders or bodies whose objects moved to another scene to that scene's world.
    template <class Registered> void handOverAdopted(std::vector<Registered*>& registered);

    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btNullPairCache> pairCache_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<rays::RayCaster> rays_; // raycast, raycastAll and linecast walk the tree through it
    std::unique_ptr<btSphereShape> castSphere_;
    std::unique_ptr<btSphereShape> overlapSphere_;
    std::unique_ptr<btCollisionObject> overlapProbe_;

    std::vector<Collider*> colliders_;
    std::vector<Collider*> moved_;        // colliders whose pose changed since the last sync
    std::vector<ColliderBody*> bodies_;   // looked at every sync (see ColliderBody)
    std::vector<TriggerVolume*> volumes_; // null slots are removed volumes, compacted before stepping
    std::vector<RaycastHit> hits_;
    std::vector<Collider*> overlaps_;
    std::vector<const ColliderBody*> bodiesFound_; // by the overlap query under way
    std::uint64_t seenAdoptions_ = 0; // Scene::adoptions() when our members' scenes were last checked
    std::size_t registrations_ = 0;   // colliders added or removed since the last syncTransforms
    unsigned reported_ = 0;
    std::uint64_t queries_ = 0;
};

} // namespace strike
