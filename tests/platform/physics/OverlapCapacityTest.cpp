// Overlap queries take their candidate pairs from small pools of Bullet's; a query with hundreds of
// candidates still finds every one, again and again, and so does a collider's own overlap.

#include "PhysicsTestSupport.h"

#include <string>

namespace strike::test {
namespace {

TEST_F(PhysicsTest, OverlapsWithMoreCandidatesThanThePoolsHoldFindEveryOne) {
    constexpr int kSide = 20; // 400 spheres in a 20 x 20 grid, far more than the pools hold
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
            sphere("s" + std::to_string(x) + "-" + std::to_string(z), {x * 0.5f, 0.f, z * 0.5f}, 0.2f);
    GameObject& probe = sphere("probe", {4.75f, 0.f, 4.75f}, 10.f);
    tick();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(world().overlapSphere({4.75f, 0.f, 4.75f}, 10.f).size(), std::size_t(kSide * kSide + 1));
        EXPECT_EQ(world().overlapCollider(*probe.getComponent<SphereCollider>()).size(),
                  std::size_t(kSide * kSide));
        tick();
    }
}

} // namespace
} // namespace strike::test
