/*
 * Checks which colliders the ray, line, sphere and overlap queries of PhysicsWorld report, using
 * boxes placed along a coordinate axis so that expected distances follow from their positions.
 * RayLineTest supplies a row for layer masks and range, SelfAndIgnoreTest a row for the querying
 * collider and its ignored pairs, and the remaining tests build their own scene for triggers, line
 * ends and malformed input. Where a table drives a test, the world's state is set first, then the
 * closest hit and the full result are compared with the case. Names are compared as sets, so the
 * order of raycastAll's hits is not checked.
 */
#include "PhysicsTestSupport.h"

#include <limits>

namespace strike::test {
namespace {

// Five unit boxes on the +x axis, one per layer, hit in order by a ray from the origin.
class RayLineTest : public PhysicsTest {
protected:
    RayLineTest() {
        // Array order decides position and the layer number goes into the name, so the Ignore
        // Raycast box is "L2" and stands second in the row.
        const int layers[] = {0, Layers::kIgnoreRaycast, 7, 13, 20};
        // Centres fall at x = 2, 4, 6, 8 and 10, which puts the faces towards the origin at 1.5,
        // 3.5, 5.5, 7.5 and 9.5. The distances in the tests below depend on this spacing.
        for (int i = 0; i < 5; ++i)
            box("L" + std::to_string(layers[i]), {2.f * (i + 1), 0, 0}, glm::vec3(1.f), layers[i]);
    }
};

TEST_F(RayLineTest, MaskSelectsHitsByLayer) {
    struct Case {
        const char* label;
        std::uint32_t mask;
        std::set<std::string> all;
        const char* closest; // nullptr: no hit
    };
    // The integer mask 1059841 has bits 0, 10, 11, 13 and 20 set. No box is on layers 10 or 11, so
    // only L0, L13 and L20 remain.
    const Case cases[] = {
        {"default skips Ignore Raycast", Layers::kDefaultRaycastLayers, {"L0", "L7", "L13", "L20"}, "L0"},
        {"every layer", Layers::kAllLayers, {"L0", "L2", "L7", "L13", "L20"}, "L0"},
        {"enemies' sight mask as an integer", 1059841u, {"L0", "L13", "L20"}, "L0"},
        {"enemies only", Layers::bit(13), {"L13"}, "L13"},
        {"two far layers", Layers::bit(7) | Layers::bit(20), {"L7", "L20"}, "L7"},
        {"nothing", 0u, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(names(world().raycastAll({0, 0, 0}, {1, 0, 0}, 100.f, c.mask)), c.all);
        auto hit = world().raycast({0, 0, 0}, {1, 0, 0}, 100.f, c.mask);
        // An assertion rather than an expectation, because the name comparison below needs both a
        // hit and a non-null expected name.
        ASSERT_EQ(hit.has_value(), c.closest != nullptr);
        if (hit) {
            EXPECT_EQ(hit->object->name(), c.closest);
        }
    }
}

TEST_F(RayLineTest, LayerChangeTakesEffectAtTheNextQuery) {
    GameObject& first = *scene().find("L0");
    // With only layer 13 accepted, the ray passes L0 and reaches L13 at x = 8. This proves that
    // the later hit on L0 comes from the layer change alone.
    EXPECT_FALSE(world().raycast({0, 0, 0}, {1, 0, 0}, 100.f, Layers::bit(13))->object == &first);
    first.setLayer(13);
    // No tick runs between setLayer and this query, so the new layer must be visible without a
    // simulation step. L0 now hides L13, being nearer on the same layer.
    auto hit = world().raycast({0, 0, 0}, {1, 0, 0}, 100.f, Layers::bit(13));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &first);
}

TEST_F(RayLineTest, RaycastAllReportsEveryBoxAlongTheLineWithItsOwnHit) {
    struct Case {
        float maxDistance;
        std::size_t hits;
    };
    // The first limits lie on either side of the face at 1.5, and 5.6 just passes the third face
    // at 5.5. Infinity is a valid range and finds the whole row.
    const Case cases[] = {
        {1.4f, 0}, {1.6f, 1}, {5.6f, 3}, {100.f, 5}, {std::numeric_limits<float>::infinity(), 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        // The direction has length 3 on purpose: range and reported distance must be in world
        // units, not multiples of the vector. If it scaled the range, 1.4 would reach x = 4.2 and
        // hit two boxes instead of none.
        auto hits = world().raycastAll({0, 0, 0}, {3, 0, 0}, c.maxDistance, Layers::kAllLayers);
        ASSERT_EQ(hits.size(), c.hits);
        for (const RaycastHit& h : hits) {
            // The expected values come from the box each hit names, so a distance or point paired
            // with the wrong object fails even when the number of hits is right.
            float boxX = h.transform->position().x;
            EXPECT_EQ(h.transform, &h.object->transform());
            EXPECT_EQ(&h.collider->gameObject(), h.object);
            EXPECT_NEAR(h.distance, boxX - 0.5f, kEps);
            EXPECT_NEAR(h.point.x, boxX - 0.5f, kEps);
            EXPECT_NEAR(h.normal.x, -1.f, kEps);
            EXPECT_EQ(h.tag(), "Untagged");
        }
    }
}

TEST_F(PhysicsTest, TriggersAreHitOnlyWhenAskedFor) {
    GameObject& zone = box("Zone", {0, 0, 3}, glm::vec3(2.f));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    box("Wall", {0, 0, 8});
    struct Case {
        QueryTriggers triggers;
        const char* first;
        float distance;
        std::set<std::string> all;
    };
    // The zone spans z = 2 to 4 and the wall's face is at 7.5. Ignoring triggers therefore lets
    // the ray through the zone, while colliding with them makes it the first hit without hiding
    // the wall from raycastAll.
    const Case cases[] = {{QueryTriggers::Ignore, "Wall", 7.5f, {"Wall"}},
                          {QueryTriggers::Collide, "Zone", 2.f, {"Zone", "Wall"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 50.f, Layers::kAllLayers, c.triggers);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.first);
        EXPECT_NEAR(hit->distance, c.distance, kEps);
        EXPECT_EQ(names(world().raycastAll({0, 0, 0}, {0, 0, 1}, 50.f, Layers::kAllLayers, c.triggers)),
                  c.all);
        // The sweep must follow the same trigger rule as the ray. Only the name is compared, since
        // a sphere stops earlier than a ray by its radius.
        auto sphere = world().sphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 50.f, Layers::kAllLayers, c.triggers);
        ASSERT_TRUE(sphere);
        EXPECT_EQ(sphere->object->name(), c.first);
    }
}

TEST_F(PhysicsTest, LinecastStopsAtItsEnd) {
    box("Wall", {0, 0, 5});
    // The wall's face is at z = 4.5, so an end at 4.4 falls short and one at 4.6 just reaches it.
    // A line of no length hits nothing.
    EXPECT_FALSE(world().linecast({0, 0, 0}, {0, 0, 4.4f}));
    auto hit = world().linecast({0, 0, 0}, {0, 0, 4.6f});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, kEps);
    EXPECT_FALSE(world().linecast({0, 0, 0}, {0, 0, 0}));
}

// A shooter A, then B and C further along the same line.
class SelfAndIgnoreTest : public PhysicsTest {
protected:
    SelfAndIgnoreTest()
        : a(*box("A", {0, 0, 0}).getComponent<Collider>()), b(*box("B", {3, 0, 0}).getComponent<Collider>()),
          c(*box("C", {6, 0, 0}).getComponent<Collider>()) {}
    // References into the scene's colliders, valid only while their objects live. A test that
    // destroys one must not use its reference afterwards.
    Collider& a;
    Collider& b;
    Collider& c;
};

TEST_F(SelfAndIgnoreTest, SelfIsNeverHitAndItsIgnoredPairsAreSkipped) {
    struct Case {
        const char* label;
        const Collider* self;
        bool ignoreAB;
        const char* first;
        std::set<std::string> overlapping; // around B, reaching A and C
    };
    // Ignoring A and B affects a query only when one of them is self. With C as self, A is still
    // the first hit even though the pair is ignored.
    const Case cases[] = {
        {"no self", nullptr, false, "A", {"A", "B", "C"}},
        {"pairs matter only for self", nullptr, true, "A", {"A", "B", "C"}},
        {"self skipped", &a, false, "B", {"B", "C"}},
        {"self and its ignored pair skipped", &a, true, "C", {"C"}},
        {"pair works from either side", &b, true, "C", {"C"}},
        {"other self keeps A", &c, true, "A", {"A", "B"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // Passing the flag both sets and clears the pair, so each case starts from its own state
        // whatever the one before it left behind.
        world().ignoreCollision(a, b, k.ignoreAB);
        EXPECT_EQ(world().isIgnoring(a, b), k.ignoreAB);
        EXPECT_EQ(world().isIgnoring(b, a), k.ignoreAB);
        auto ray =
            world().raycast({-3, 0, 0}, {1, 0, 0}, 20.f, Layers::kAllLayers, QueryTriggers::Ignore, k.self);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray->object->name(), k.first);
        auto sweep = world().sphereCast({-3, 0, 0}, 0.2f, {1, 0, 0}, 20.f, Layers::kAllLayers,
                                        QueryTriggers::Ignore, k.self);
        ASSERT_TRUE(sweep);
        EXPECT_EQ(sweep->object->name(), k.first);
        auto all = world().raycastAll({-3, 0, 0}, {1, 0, 0}, 20.f, Layers::kAllLayers, QueryTriggers::Ignore,
                                      k.self);
        for (const RaycastHit& h : all)
            EXPECT_NE(h.collider, k.self);
        // The sphere reaches from x = 0.2 to 5.8, past A's face at 0.5 and C's at 5.5, so all
        // three boxes overlap unless self or an ignored pair removes them.
        EXPECT_EQ(
            names(world().overlapSphere({3, 0, 0}, 2.8f, Layers::kAllLayers, QueryTriggers::Ignore, k.self)),
            k.overlapping);
    }
}

TEST_F(SelfAndIgnoreTest, IgnoredPairEndsWithTheDestroyedCollider) {
    world().ignoreCollision(a, b);
    // Tells whether the collider is gone without touching the reference b, which dangles once the
    // object is destroyed.
    Ref<Collider> refB(&b);
    scene().destroy(b.gameObject());
    tick();
    ASSERT_FALSE(refB);
    // A new collider where B was is not ignored by A.
    Collider& fresh = *box("B2", {3, 0, 0}).getComponent<Collider>();
    // The new collider might be given the old one's address, so a pair left behind under that
    // address would wrongly apply to it.
    EXPECT_FALSE(world().isIgnoring(a, fresh));
    auto ray = world().raycast({-3, 0, 0}, {1, 0, 0}, 20.f, Layers::kAllLayers, QueryTriggers::Ignore, &a);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object->name(), "B2");
}

TEST_F(PhysicsTest, BadQueryInputIsLoggedOnceAndHitsNothing) {
    // Handed to the queries as an argument because lambdas that convert to plain function pointers
    // cannot capture it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using Query = bool (*)(PhysicsWorld&, float nan); // true when something was hit
    struct Case {
        const char* label;
        Query query;
        const char* logFragment; // nullptr: nothing logged
    };
    const Case cases[] = {
        {"zero direction",
         [](PhysicsWorld& w, float) {
             return w.raycast({0, 0, 0}, {0, 0, 0}, 10.f).has_value();
         },
         "PhysicsWorld::raycast: direction (0, 0, 0)"},
        {"NaN origin",
         [](PhysicsWorld& w, float n) {
             return !w.raycastAll({n, 0, 0}, {0, 0, 1}, 10.f).empty();
         },
         "PhysicsWorld::raycastAll: origin (nan"},
        {"NaN line end",
         [](PhysicsWorld& w, float n) {
             // linecast is reported under raycast's name, with the direction worked out as end
             // minus start.
             return w.linecast({0, 0, 0}, {0, n, 5}).has_value();
         },
         "PhysicsWorld::raycast: origin (0, 0, 0), direction (0, nan, 5)"},
        {"negative distance",
         [](PhysicsWorld& w, float) {
             // A negative distance is an empty range rather than bad input, so it finds nothing
             // and leaves the log alone.
             return w.raycast({0, 0, 0}, {0, 0, 1}, -1.f).has_value();
         },
         nullptr},
        {"negative radius",
         [](PhysicsWorld& w, float) {
             return w.sphereCast({0, 0, 0}, -1.f, {0, 0, 1}, 10.f).has_value();
         },
         "PhysicsWorld::sphereCast: radius -1"},
        {"NaN overlap",
         [](PhysicsWorld& w, float n) {
             // The centre is in the middle of the wall, so an empty result can only be due to the
             // radius.
             return !w.overlapSphere({0, 0, 5}, n).empty();
         },
         "PhysicsWorld::overlapSphere: centre (0, 0, 5) or radius nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A separate engine and world for each case keep the earlier cases' queries from affecting
        // this one.
        Engine local(1);
        GameObject& wall = local.scene().createObject("Wall");
        wall.transform().setPosition({0, 0, 5});
        wall.addComponent<BoxCollider>();
        PhysicsWorld& w = PhysicsWorld::of(local.scene());
        // Clearing after the setup leaves only lines written by the two queries below to be
        // counted.
        Log::clear();
        EXPECT_FALSE(c.query(w, nan));
        EXPECT_FALSE(c.query(w, nan));
        if (c.logFragment) {
            EXPECT_EQ(Log::lines().size(), 1u); // the repeat is not logged
            EXPECT_TRUE(Log::contains(c.logFragment))
                << (Log::lines().empty() ? "" : Log::lines().back().text);
        } else {
            EXPECT_TRUE(Log::lines().empty());
        }
        EXPECT_TRUE(w.raycast({0, 0, 0}, {0, 0, 1}, 10.f)); // the world still answers
    }
}

} // namespace
} // namespace strike::test
