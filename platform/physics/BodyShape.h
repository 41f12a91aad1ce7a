#pragma once
// BodyShape: the compound shape of a ColliderBody (internal to platform/physics). Its children
// are the member colliders' own shapes at their poses in the body's frame; with a handful of
// children no per-shape tree is kept. The body sets the local box itself from the members' boxes,
// without asking every child shape again.

#include <btBulletCollisionCommon.h>

namespace strike {

class BodyShape final : public btCompoundShape {
public:
    explicit BodyShape(int children) : btCompoundShape(false, children) {}

    void setLocalBox(const btVector3& min, const btVector3& max) {
        m_localAabbMin = min;
        m_localAabbMax = max;
    }
};

} // namespace strike
