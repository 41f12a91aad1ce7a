// The world's query counter: one per query handed to Bullet, whichever kind, hit or miss;
// queries refused for bad input and empty segments are not counted.

#include "PhysicsTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>

namespace strike::test {

using QueryCountTest = PhysicsTest;

TEST_F(QueryCountTest, CountsEveryQueryOnceAndSkipsRefusedOnes) {
    // The wall fills z from 3 to 7, ahead of the rays. The probe's nearest point is at z = -4.5,
    // so the backward ray of length 1 ends well before it and is a true miss.
    box("Wall", {0.f, 0.f, 5.f}, glm::vec3(4.f));
    GameObject& probe = sphere("Probe", {0.f, 0.f, -5.f}, 0.5f);
    tick();
    // NaN makes every ordered comparison false, so a test such as "radius < 0" alone would not
    // refuse it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 fwd(0.f, 0.f, 1.f), o(0.f);
    struct Case {
        const char* what;
        std::function<void(PhysicsWorld&)> query;
        // How much the counter must grow: 1 for a query that runs, even if it finds nothing, and 0
        // for one turned away before it starts.
        std::uint64_t counted;
    };
    const Case cases[] = {
        {"raycast hit", [&](PhysicsWorld& w) { w.raycast(o, fwd); }, 1},
        {"raycast miss", [&](PhysicsWorld& w) { w.raycast(o, -fwd, 1.f); }, 1},
        {"raycastAll", [&](PhysicsWorld& w) { w.raycastAll(o, fwd); }, 1},
        {"linecast",
         [&](PhysicsWorld& w) {
             w.linecast(o, {0.f, 0.f, 10.f});
         },
         1},
        {"sphereCast", [&](PhysicsWorld& w) { w.sphereCast(o, 0.5f, fwd); }, 1},
        {"sphereCast of radius 0 is one ray", [&](PhysicsWorld& w) { w.sphereCast(o, 0.f, fwd); }, 1},
        {"overlapSphere",
         [&](PhysicsWorld& w) {
             w.overlapSphere({0.f, 0.f, 5.f}, 1.f);
         },
         1},
        {"overlapCollider",
         [&](PhysicsWorld& w) { w.overlapCollider(*probe.getComponent<SphereCollider>()); }, 1},
        {"empty linecast", [&](PhysicsWorld& w) { w.linecast(o, o); }, 0},
        {"NaN ray",
         [&](PhysicsWorld& w) {
             w.raycast({nan, 0.f, 0.f}, fwd);
         },
         0},
        {"zero direction", [&](PhysicsWorld& w) { w.raycastAll(o, glm::vec3(0.f)); }, 0},
        {"negative radius", [&](PhysicsWorld& w) { w.sphereCast(o, -1.f, fwd); }, 0},
        {"NaN overlap", [&](PhysicsWorld& w) { w.overlapSphere(o, nan); }, 0},
    };
    for (const Case& c : cases) {
        // The counter keeps growing through the table, so each case is measured as a difference
        // and does not depend on the cases before it.
        const std::uint64_t before = world().queryCount();
        c.query(world());
        EXPECT_EQ(world().queryCount() - before, c.counted) << c.what;
    }
}

// The work of a frame is not counted as a query, and a new frame does not reset the count: it is
// still 1 ten ticks after the single raycast.
TEST_F(QueryCountTest, FramesWithoutQueriesLeaveTheCountAlone) {
    box("Wall", {0.f, 0.f, 5.f});
    tick(10);
    EXPECT_EQ(world().queryCount(), 0u);
    world().raycast(glm::vec3(0.f), {0.f, 0.f, 1.f});
    tick(10);
    EXPECT_EQ(world().queryCount(), 1u);
}

} // namespace strike::test
