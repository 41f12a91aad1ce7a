#pragma once
// One Bullet all-hits callback cast again and again, the way PhysicsWorld reuses its hit buffer:
// resize(0) keeps the arrays' memory, so only the first rays grow them.

#include <btBulletCollisionCommon.h>

namespace strike::bench {

inline void castAllHits(btCollisionWorld& world, btCollisionWorld::AllHitsRayResultCallback& hits,
                        const btVector3& from, const btVector3& to) {
    hits.m_rayFromWorld = from;
    hits.m_rayToWorld = to;
    hits.m_closestHitFraction = 1.f;
    hits.m_collisionObject = nullptr;
    hits.m_collisionObjects.resize(0);
    hits.m_hitFractions.resize(0);
    hits.m_hitNormalWorld.resize(0);
    hits.m_hitPointWorld.resize(0);
    world.rayTest(from, to, hits);
}

} // namespace strike::bench
