/*
 * Checks by ray and overlap queries where colliders are after their objects were moved, scaled,
 * turned, re-parented, disabled, destroyed or copied. The usual path is to build the objects,
 * change a transform or component, run a tick so that the world takes over the new pose, and
 * compare the hit distance with one worked out from the shape's size. Tests with independent cases
 * build a local Engine per case, so no pose or collider carries over. The others use the fixture's
 * engine, where each step starts from what the step before it left behind.
 */
#include "PhysicsTestSupport.h"

#include "platform/core/MathUtil.h"
#include "platform/physics/TriggerVolume.h"

#include <functional>
#include <vector>

namespace strike::test {
namespace {

// Distance along +x from x = -10 to the first thing hit, or -1.
float hitFromLeft(PhysicsWorld& world, float y = 0.f, float z = 0.f) {
    // The ray starts at x = -10, so the result is the x of the first face plus 10: a unit box at x
    // = 5 has its left face at 4.5 and gives 14.5. A real distance is not negative, so callers
    // test for a miss with "less than 0".
    auto hit = world.raycast({-10, y, z}, {1, 0, 0}, 100.f, Layers::kAllLayers);
    return hit ? hit->distance : -1.f;
}

// Every case starts from the same plank, 4 long in x and 1 thick in y and z, under a parent at the
// origin. Each ray starts 10 away from the origin along its own axis, so the distance is 10 minus
// how far the plank reaches towards the start.
TEST_F(PhysicsTest, MovedRotatedAndScaledObjectsAreHitWhereTheyAreAfterThePhysicsPhase) {
    struct Case {
        const char* label;
        std::function<void(GameObject& object, GameObject& parent)> change;
        glm::vec3 rayOrigin;
        glm::vec3 rayDirection;
        float distance;
    };
    const Case cases[] = {
        {"moved",
         [](GameObject& o, GameObject&) {
             // The left end goes from -2 to 3, so the ray from -10 travels 13.
             o.transform().setPosition({5, 0, 0});
         },
         {-10, 0, 0},
         {1, 0, 0},
         13.f},
        {"scaled",
         [](GameObject& o, GameObject&) {
             // Half the length becomes 2 * 4 = 8, which puts the left end at -8, only 2 away from
             // the ray's start.
             o.transform().setLocalScale({4, 1, 1});
         },
         {-10, 0, 0},
         {1, 0, 0},
         2.f},
        {"rotated: the long side now along z",
         [](GameObject& o, GameObject&) {
             // A quarter turn about y lays the 4 unit side along z, so the ray along z meets it at
             // -2, after 8. The next case repeats the turn and looks along x, where only the half
             // thickness of 0.5 is left, giving 9.5. Both are needed: either distance alone could
             // come from a box of the wrong size.
             o.transform().setEulerAngles({0, 90, 0});
         },
         {0, 0, -10},
         {0, 0, 1},
         8.f},
        {"rotated: narrow from the side",
         [](GameObject& o, GameObject&) {
             o.transform().setEulerAngles({0, 90, 0});
         },
         {-10, 0, 0},
         {1, 0, 0},
         9.5f},
        {"parent moved",
         [](GameObject&, GameObject& p) {
             // The ray is moved to z = 5 as well; a plank left behind at z = 0 would be missed
             // altogether instead of giving the expected 8.
             p.transform().setPosition({0, 0, 5});
         },
         {-10, 0, 5},
         {1, 0, 0},
         8.f},
        {"parent scaled",
         [](GameObject&, GameObject& p) {
             // The object's own scale stays 1, so the half length of 4 (and with it the distance
             // of 6) can only come from the parent's scale.
             p.transform().setLocalScale({2, 2, 2});
         },
         {-10, 0, 0},
         {1, 0, 0},
         6.f},
        {"parent rotated",
         [](GameObject&, GameObject& p) {
             p.transform().setEulerAngles({0, 0, 90});
         },
         {0, -10, 0},
         {0, 1, 0},
         8.f},
        {"centre offset follows the scale",
         [](GameObject& o, GameObject&) {
             // Scale applies to both offset and size: the centre lands at 1 * 2 = 2 and the half
             // length is 2 * 2 = 4, so the left end is at -2 and the distance 8. With an unscaled
             // offset the end would be at -3 and the distance 7.
             o.getComponent<BoxCollider>()->setCenter({1, 0, 0});
             o.transform().setLocalScale({2, 2, 2});
         },
         {-10, 0, 0},
         {1, 0, 0},
         8.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine local(1);
        GameObject& parent = local.scene().createObject("Parent");
        GameObject& object = local.scene().createObject("Plank", &parent.transform());
        object.addComponent<BoxCollider>(glm::vec3(4, 1, 1)); // x from -2 to 2
        PhysicsWorld& world = PhysicsWorld::of(local.scene());
        // This first tick gives the world the unchanged pose. The change then has to replace a
        // pose that is already there, which is a harder test than building the collider in its
        // final place.
        local.tick(1.f / 60.f);
        c.change(object, parent);
        local.tick(1.f / 60.f);
        auto hit = world.raycast(c.rayOrigin, c.rayDirection, 100.f);
        // The assert has to come before the two checks below, because reading an empty optional is
        // undefined.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &object);
        EXPECT_NEAR(hit->distance, c.distance, kEps);
    }
}

// Setting a transform does not by itself move the collider in the world. The crate's left face is
// first at -0.5 (9.5), and stays there for queries after the move to x = 5 until syncTransforms
// brings it to 4.5 (14.5). The last move, to x = 2, relies on the tick alone and gives 11.5.
TEST_F(PhysicsTest, QueriesSeeTheLastSyncedPoseUntilSyncOrThePhysicsPhase) {
    GameObject& crate = box("Crate", {0, 0, 0});
    tick();
    crate.transform().setPosition({5, 0, 0});
    EXPECT_NEAR(hitFromLeft(world()), 9.5f, kEps);
    world().syncTransforms();
    EXPECT_NEAR(hitFromLeft(world()), 14.5f, kEps);
    crate.transform().setPosition({2, 0, 0});
    tick();
    EXPECT_NEAR(hitFromLeft(world()), 11.5f, kEps);
}

TEST_F(PhysicsTest, ReparentedColliderIsHitUnderItsNewParent) {
    // Parents moved different numbers of times: the re-parent must still read as a change of
    // pose and reach the collision world.
    GameObject& oldParent = scene().createObject("Old");
    GameObject& newParent = scene().createObject("New");
    GameObject& crate = scene().createObject("Crate", &oldParent.transform());
    crate.addComponent<BoxCollider>();
    oldParent.transform().setPosition({0, 0, 0});
    oldParent.transform().setPosition({0, 0, 0});
    newParent.transform().setPosition({5, 0, 0});
    tick();
    const std::uint64_t before = crate.transform().version();
    // With false the local position is kept, not the world position. The crate's local position is
    // 0, so it jumps to the new parent's x = 5 and the ray measures 14.5; had the world pose been
    // kept, it would still be 9.5.
    crate.transform().setParent(&newParent.transform(), false);
    EXPECT_NE(crate.transform().version(), before);
    tick();
    EXPECT_NEAR(hitFromLeft(world()), 14.5f, kEps);
}

// Transforms report changes to their colliders, which the physics phase then syncs; whatever is
// read or moved in between, the world must end up with the last pose.
TEST_F(PhysicsTest, EveryChangeUpTheChainReachesTheWorldWhateverWasReadBetween) {
    GameObject& root = scene().createObject("Root");
    GameObject& middle = scene().createObject("Middle", &root.transform());
    GameObject& crate = scene().createObject("Crate", &middle.transform());
    BoxCollider& collider = crate.addComponent<BoxCollider>();
    tick();
    EXPECT_NEAR(hitFromLeft(world()), 9.5f, kEps);

    // The read that follows makes the chain up to date again, so the second move must be reported
    // afresh, not taken as part of a change already known. The final x is 4 from the root plus 1
    // from the middle, so the face is at 4.5 and the distance 14.5.
    root.transform().setPosition({2, 0, 0});
    (void)crate.transform().position(); // cleans the chain between two changes
    root.transform().setPosition({4, 0, 0});
    middle.transform().setLocalPosition({1, 0, 0});
    tick();
    EXPECT_NEAR(hitFromLeft(world()), 14.5f, kEps) << "moved, read, and moved twice more";

    // A tick with nothing to sync comes first, so the next change starts from a settled state. The
    // crate then stands at 4 - 1 = 3, its face at 2.5, and the distance is 12.5.
    tick();
    middle.transform().setLocalPosition({-1, 0, 0});
    tick();
    EXPECT_NEAR(hitFromLeft(world()), 12.5f, kEps) << "a quiet frame, then the middle alone";

    root.transform().setPosition({0, 0, 0});
    // The collider is switched off after the root moved but before a tick could sync it. The tick
    // must not bring it back into the world, and once enabled it must appear at 0 - 1 = -1 (face
    // at -1.5, distance 8.5), not at the old x = 3.
    collider.setEnabled(false); // leaves the world with a sync pending
    tick();
    EXPECT_LT(hitFromLeft(world()), 0.f);
    collider.setEnabled(true);
    tick();
    EXPECT_NEAR(hitFromLeft(world()), 8.5f, kEps) << "enabled again where it now is";

    root.transform().setPosition({3, 0, 0});
    collider.setEnabled(false);
    scene().destroy(crate); // gone with a sync that was pending when it left
    tick();
    // The root outlives the crate, so moving it again shows that it no longer reaches the collider
    // that was destroyed. If that collider were still in the world it would now stand at x = 5 and
    // be hit.
    root.transform().setPosition({6, 0, 0});
    tick();
    EXPECT_LT(hitFromLeft(world()), 0.f);
}

// A box creeping a little each frame mostly stays inside its broadphase box, which then is not
// updated; its leading edge must still be found every frame, by rays and overlaps alike.
TEST_F(PhysicsTest, ACreepingColliderIsFoundToItsLeadingEdgeEveryFrame) {
    GameObject& crate = scene().createObject("Crate");
    crate.addComponent<BoxCollider>(); // 1 x 1 x 1
    tick();
    // The box ends at x = 3 after 150 steps of 0.02. Each step is 20 times kEps, so a pose that
    // lags by a single frame already fails the check.
    for (int frame = 1; frame <= 150; ++frame) {
        const float x = 0.02f * static_cast<float>(frame);
        crate.transform().setPosition({x, 0.f, 0.f});
        tick();
        EXPECT_NEAR(hitFromLeft(world()), 9.5f + x, kEps) << "frame " << frame;
        // The ray drops from y = 5 and looks for anything below the given x. The box ends at x +
        // 0.5, so 0.45 ahead of its centre must hit and 0.6 must miss.
        const auto downAt = [&](float at) {
            return world().raycast({at, 5.f, 0.f}, {0, -1, 0}, 10.f).has_value();
        };
        EXPECT_TRUE(downAt(x + 0.45f)) << "leading edge, frame " << frame;
        EXPECT_FALSE(downAt(x + 0.6f)) << "just ahead, frame " << frame;
        // The sphere's centre lies 0.1 beyond the box, but its radius of 0.2 reaches back to x +
        // 0.4, so the two overlap by 0.1.
        EXPECT_EQ(world().overlapSphere({x + 0.6f, 0.f, 0.f}, 0.2f).size(), 1u) << "frame " << frame;
    }
}

TEST_F(PhysicsTest, ColliderKeptAcrossLoadsMovesToThePersistentWorldAndSurvivesTheLoad) {
    GameObject& player = box("Player", {0, 0, 0});
    // This reference is held through the move and the scene change. The later checks compare
    // against its address, so the very same component has to survive; an equal copy in the
    // persistent scene would fail.
    Collider& collider = *player.getComponent<Collider>();
    engine.keepAcrossLoads(player);
    tick();
    PhysicsWorld& kept = PhysicsWorld::of(engine.persistentScene());
    EXPECT_EQ(collider.attachedWorld(), &kept);
    // Here world() is still the world of the first scene, which the player has left. The count of
    // 0 shows that the collider was taken out there and is not in both worlds at once.
    EXPECT_EQ(world().colliderCount(), 0u);
    engine.setActiveScene(engine.createScene("Next", 2));
    tick();
    EXPECT_EQ(collider.attachedWorld(), &kept);
    auto hit = kept.raycast({-10, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &collider);
}

// The capsule arguments are radius, total height with the round ends included, and axis (0 = x, 1
// = y, 2 = z). Radius 0.5 and height 4 reach 2 along the axis and 0.5 across it, giving 8 and 9.5.
// A height below twice the radius leaves a sphere: radius 1 with height 0.5 gives 9 on every axis.
TEST_F(PhysicsTest, ShapesReachTheirSurfacesAlongEachAxis) {
    struct Case {
        const char* label;
        std::function<void(GameObject&)> add;
        glm::vec3 scale;
        float alongX, alongY, alongZ; // distance from 10 away on each axis
    };
    // For the capsule scaled by (3, 2, 1) the radius is 0.5 * max(3, 1) = 1.5 and half the height
    // is 2 * 2 / 2 = 2, so z gives 8.5 although its own scale is 1. The sphere takes 0.5 * 3 = 1.5
    // on all axes. Only the box scales axis by axis: its half depth is 1.5 * 2 = 3, so 7 along z.
    const Case cases[] = {
        {"capsule along x",
         [](GameObject& o) { o.addComponent<CapsuleCollider>(0.5f, 4.f, 0); },
         {1, 1, 1},
         8.f,
         9.5f,
         9.5f},
        {"capsule along y",
         [](GameObject& o) { o.addComponent<CapsuleCollider>(0.5f, 4.f, 1); },
         {1, 1, 1},
         9.5f,
         8.f,
         9.5f},
        {"capsule along z",
         [](GameObject& o) { o.addComponent<CapsuleCollider>(0.5f, 4.f, 2); },
         {1, 1, 1},
         9.5f,
         9.5f,
         8.f},
        {"short capsule is a sphere",
         [](GameObject& o) { o.addComponent<CapsuleCollider>(1.f, 0.5f, 1); },
         {1, 1, 1},
         9.f,
         9.f,
         9.f},
        {"scaled capsule: height by y, radius by the larger of x and z",
         [](GameObject& o) { o.addComponent<CapsuleCollider>(0.5f, 2.f, 1); },
         {3, 2, 1},
         8.5f,
         8.f,
         8.5f},
        {"sphere takes the largest scale",
         [](GameObject& o) { o.addComponent<SphereCollider>(0.5f); },
         {1, 3, 1},
         8.5f,
         8.5f,
         8.5f},
        {"box",
         [](GameObject& o) { o.addComponent<BoxCollider>(glm::vec3(1, 2, 3)); },
         {1, 1, 2},
         9.5f,
         9.f,
         7.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine local(1);
        GameObject& o = local.scene().createObject("Shape");
        // The scale is set before the collider is added, because no tick follows here to sync a
        // later change.
        o.transform().setLocalScale(c.scale);
        c.add(o);
        PhysicsWorld& world = PhysicsWorld::of(local.scene());
        const float expected[] = {c.alongX, c.alongY, c.alongZ};
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 dir(0.f);
            dir[axis] = 1.f;
            auto hit = world.raycast(-10.f * dir, dir, 100.f);
            ASSERT_TRUE(hit) << "axis " << axis;
            // Round sides too are reached exactly.
            EXPECT_NEAR(hit->distance, expected[axis], 1e-4f) << "axis " << axis;
        }
        // The shapes are centred on the origin, so the side a ray meets at -(10 - distance) has
        // its mirror image at 10 - distance, which is the upper bound. A sphere hit after 8.5 thus
        // has its bound at 1.5.
        Bounds b = o.getComponent<Collider>()->bounds();
        EXPECT_NEAR(b.max.x, 10.f - c.alongX, kEps);
        EXPECT_NEAR(b.max.y, 10.f - c.alongY, kEps);
        EXPECT_NEAR(b.max.z, 10.f - c.alongZ, kEps);
    }
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    struct Case {
        const char* label;
        std::function<void(Scene&, GameObject& object, GameObject& parent)> remove;
        std::function<void(GameObject& object, GameObject& parent)> restore; // empty: gone for good
    };
    const Case cases[] = {
        {"collider disabled",
         [](Scene&, GameObject& o, GameObject&) { o.getComponent<Collider>()->setEnabled(false); },
         [](GameObject& o, GameObject&) { o.getComponent<Collider>()->setEnabled(true); }},
        {"object deactivated", [](Scene&, GameObject& o, GameObject&) { o.setActive(false); },
         [](GameObject& o, GameObject&) { o.setActive(true); }},
        {"parent deactivated", [](Scene&, GameObject&, GameObject& p) { p.setActive(false); },
         [](GameObject&, GameObject& p) { p.setActive(true); }},
        {"collider destroyed",
         [](Scene& s, GameObject& o, GameObject&) { s.destroy(*o.getComponent<Collider>()); }, nullptr},
        {"object destroyed", [](Scene& s, GameObject& o, GameObject&) { s.destroy(o); }, nullptr},
        {"parent destroyed", [](Scene& s, GameObject&, GameObject& p) { s.destroy(p); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine local(1);
        GameObject& parent = local.scene().createObject("Parent");
        GameObject& object = local.scene().createObject("Crate", &parent.transform());
        object.addComponent<BoxCollider>();
        PhysicsWorld& world = PhysicsWorld::of(local.scene());
        // Without this hit before the removal, the misses below would also pass for a collider
        // that had never been in the world.
        ASSERT_TRUE(world.raycast({-10, 0, 0}, {1, 0, 0}));
        c.remove(local.scene(), object, parent);
        local.tick(1.f / 60.f);
        EXPECT_FALSE(world.raycast({-10, 0, 0}, {1, 0, 0}));
        EXPECT_TRUE(world.overlapSphere({0, 0, 0}, 1.f).empty());
        EXPECT_EQ(world.colliderCount(), 0u);
        // In the cases without a restore function the collider itself was destroyed, so nothing
        // below this line may touch it.
        if (!c.restore) continue;
        EXPECT_EQ(object.getComponent<Collider>()->attachedWorld(), nullptr);
        c.restore(object, parent);
        // No tick runs between the restore and these checks: enabling or activating must attach
        // the collider and make it hittable at once. The removal above is checked only after a
        // tick.
        EXPECT_EQ(object.getComponent<Collider>()->attachedWorld(), &world);
        auto hit = world.raycast({-10, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 9.5f, kEps);
    }
}

// Each copy brings four colliders: body, head, plate and aura. Only the root is on layer 13; the
// children stay on layer 0, because a layer is not passed down, and this lets the masks below pick
// the body or the other parts.
TEST_F(PhysicsTest, InstantiatedCopiesCollideWithTheTemplatesConfiguration) {
    Scene& templates = scene().templates();
    GameObject& prefab = templates.createObject("Soldier");
    prefab.setLayer(13);
    prefab.addComponent<CapsuleCollider>(0.4f, 1.8f, 1, glm::vec3(0, 0.9f, 0));
    GameObject& head = templates.createObject("Head", &prefab.transform());
    head.transform().setLocalPosition({0, 1.7f, 0});
    head.addComponent<SphereCollider>(0.2f);
    GameObject& plate = templates.createObject("Plate", &prefab.transform());
    plate.addComponent<MeshCollider>(std::vector<glm::vec3>{{-1, 0, 3}, {1, 0, 3}, {0, 2, 3}},
                                     std::vector<std::uint32_t>{0, 1, 2});
    GameObject& aura = templates.createObject("Aura", &prefab.transform());
    aura.addComponent<SphereCollider>(3.f).setTrigger(true);
    aura.addComponent<TriggerVolume>(Layers::bit(20));
    EXPECT_EQ(world().colliderCount(), 0u); // templates never collide

    // Two copies at different places show that each has colliders of its own, standing at its own
    // position and not at the template's.
    for (float x : {0.f, 10.f}) {
        GameObject& copy = scene().instantiate(prefab, {x, 0, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(copy.layer(), 13);
        EXPECT_EQ(copy.getComponent<CapsuleCollider>()->attachedWorld(), &world());
        GameObject& copiedAura = copy.transform().find("Aura")->gameObject();
        EXPECT_TRUE(copiedAura.getComponent<Collider>()->isTrigger());
        EXPECT_EQ(copiedAura.getComponent<TriggerVolume>()->layerMask, Layers::bit(20));
    }
    EXPECT_EQ(world().colliderCount(), 8u);
    // The capsule has radius 0.4, so its surface lies at z = -0.4, 9.6 from the start. The mask
    // for layer 13 leaves out the aura around it.
    auto bodyHit = world().raycast({10, 0.9f, -10}, {0, 0, 1}, 100.f, Layers::bit(13));
    ASSERT_TRUE(bodyHit);
    EXPECT_NEAR(bodyHit->distance, 9.6f, kEps);
    // The head's sphere of radius 0.2 gives 9.8. The aura is also on layer 0 and, with its radius
    // of 3, would be met earlier, so this hit also shows that a plain raycast passes through
    // triggers.
    auto headHit = world().raycast({10, 1.7f, -10}, {0, 0, 1}, 100.f, Layers::bit(0));
    ASSERT_TRUE(headHit);
    EXPECT_EQ(headHit->object->name(), "Head");
    EXPECT_NEAR(headHit->distance, 9.8f, kEps);
    auto plateHit = world().raycast({10, 0.5f, 10}, {0, 0, -1}, 100.f, Layers::bit(0));
    ASSERT_TRUE(plateHit);
    EXPECT_EQ(plateHit->object->name(), "Plate");
    EXPECT_NEAR(plateHit->distance, 7.f, kEps);
    EXPECT_EQ(names(world().raycastAll({-5, 1.7f, 0}, {1, 0, 0}, 100.f, Layers::bit(0))),
              (std::set<std::string>{"Head"}));
    // Both heads have the same name, which the set above folds into one. The count shows that each
    // copy was hit.
    EXPECT_EQ(world().raycastAll({-5, 1.7f, 0}, {1, 0, 0}, 100.f, Layers::bit(0)).size(), 2u);
}

TEST_F(PhysicsTest, MeshWithoutUsableTrianglesIsLoggedAndNeverHit) {
    const std::vector<glm::vec3> quad{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    struct Case {
        const char* label;
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;
        bool hit;
        std::vector<const char*> logFragments;
    };
    // Indices are taken in threes, and a triangle is dropped if it has an index out of range or no
    // area. In the last case 0, 1, 2 is good, 0, 2, 9 points past the four vertices, and the
    // seventh index is left over; the mesh still has a shape from the one good triangle.
    const Case cases[] = {
        {"a quad", quad, {0, 1, 2, 0, 2, 3}, true, {}},
        {"no indices", quad, {}, false, {"the mesh of 'Mesh' has no triangles (0 given)"}},
        {"no vertices", {}, {0, 1, 2}, false, {"1 triangles with an index out of range", "has no triangles"}},
        {"collinear corners",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         {0, 1, 2},
         false,
         {"1 without area", "no triangles"}},
        {"repeated corner", quad, {0, 0, 2}, false, {"1 without area", "no triangles"}},
        {"one good, one broken, a stray index",
         quad,
         {0, 1, 2, 0, 2, 9, 3},
         true,
         {"not a multiple of 3", "1 triangles with an index out of range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The log is shared by all cases, so it is emptied first. Otherwise a line from an earlier
        // case could satisfy a fragment here, or spoil the check that a good mesh logs nothing.
        Log::clear();
        Engine local(1);
        GameObject& o = local.scene().createObject("Mesh");
        auto& mesh = o.addComponent<MeshCollider>(c.vertices, c.indices);
        PhysicsWorld& world = PhysicsWorld::of(local.scene());
        EXPECT_EQ(mesh.hasShape(), c.hit);
        for (const char* fragment : c.logFragments)
            EXPECT_TRUE(Log::contains(fragment)) << fragment;
        if (c.logFragments.empty()) {
            EXPECT_TRUE(Log::lines().empty());
        }
        // Hit in the lower right triangle, the one that survives in every hit case.
        auto hit = world.raycast({0.5f, -0.5f, -5}, {0, 0, 1});
        ASSERT_EQ(hit.has_value(), c.hit);
        if (hit) {
            EXPECT_NEAR(hit->distance, 5.f, kEps);
        }
        // Moving a broken mesh neither logs again nor makes it hittable.
        std::size_t lines = Log::lines().size();
        o.transform().setPosition({0, 0, 1});
        local.tick(1.f / 60.f);
        EXPECT_EQ(Log::lines().size(), lines);
        EXPECT_EQ(world.raycast({0.5f, -0.5f, -5}, {0, 0, 1}).has_value(), c.hit);
    }
}

// Distances from rays aimed at points around `centre` from six sides, -1 for a miss: enough to
// tell a volume's place, turn and size apart.
std::vector<float> probe(PhysicsWorld& world, const glm::vec3& centre) {
    const glm::vec3 sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const glm::vec3 aims[] = {{0, 0, 0}, {0.05f, 0.08f, 0.04f}, {-0.04f, -0.1f, 0.06f}};
    std::vector<float> out;
    for (const glm::vec3& side : sides)
        for (const glm::vec3& aim : aims) {
            // Each ray starts 6 outside the centre and runs 12, through to 6 beyond it. Six sides
            // with three aims give 18 values in a fixed order, so ray 7 is the second aim from the
            // +y side. The two uneven aims miss the centre line and so notice a turn that a
            // central ray may not.
            auto hit = world.raycast(centre + aim + side * 6.f, -side, 12.f, Layers::kAllLayers);
            out.push_back(hit ? hit->distance : -1.f);
        }
    return out;
}

// A limb two levels under a character root, as enemy hit volumes are. After every change (and a
// frame), rays must find its volume exactly where a volume built afresh at the limb's world pose
// and scale would be: a skipped sync, a stale scale or a missed re-parent shows as a difference.
TEST_F(PhysicsTest, LimbVolumesMatchAFreshVolumeAfterEveryPoseScaleAndReparent) {
    GameObject& root = scene().createObject("Root");
    GameObject& model = scene().createObject("Model", &root.transform());
    GameObject& limb = scene().createObject("Limb", &model.transform());
    GameObject& scaledParent = scene().createObject("Scaled");
    scaledParent.transform().setPosition({1, 0, 0});
    scaledParent.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    limb.transform().setLocalPosition({0.3f, 1.f, 0.f});
    BoxCollider& volume = limb.addComponent<BoxCollider>(glm::vec3(0.3f, 0.9f, 0.4f), glm::vec3(0, -0.3f, 0));
    Transform& r = root.transform();
    Transform& m = model.transform();
    Transform& l = limb.transform();
    struct Step {
        const char* label;
        std::function<void()> change;
    };
    // The steps build on each other and their order matters: every function changes the same limb
    // through the references above, and starts from the pose that the step before it left.
    const Step steps[] = {
        {"as built", [] {}},
        {"the limb swung", [&] { l.setLocalRotation(glm::angleAxis(0.6f, glm::vec3(1, 0, 0))); }},
        {"the root walked and turned",
         [&] {
             r.setPositionAndRotation({2, 0, 1}, math::fromEuler({0, 35, 0}));
         }},
        {"the limb swung back", [&] { l.setLocalRotation(glm::quat(1, 0, 0, 0)); }},
        {"the root moved away and back in one frame",
         [&] {
             // At the tick the root is back at the pose last synced, yet it has been changed and
             // read in between. Two steps further on it returns to the same place a frame later,
             // and there the world holds another pose and has to be updated.
             r.setPosition({9, 0, 9});
             (void)l.position();
             r.setPosition({2, 0, 1});
         }},
        {"the root moved",
         [&] {
             r.setPosition({-1, 0, 2});
         }},
        {"the root moved back the next frame",
         [&] {
             r.setPosition({2, 0, 1});
         }},
        {"the model turned",
         [&] {
             m.setLocalEulerAngles({0, -60, 0});
         }},
        {"the model scaled",
         [&] {
             m.setLocalScale({2, 2, 2});
         }},
        {"the scaled model moved",
         [&] {
             m.setLocalPosition({0, 0.5f, 0});
         }},
        {"the scaled model moved back",
         [&] {
             m.setLocalPosition({0, 0, 0});
         }},
        {"the model unscaled again",
         [&] {
             m.setLocalScale({1, 1, 1});
         }},
        {"the limb under a scaled parent, local values kept",
         [&] { l.setParent(&scaledParent.transform(), false); }},
        {"the scaled parent moved",
         [&] {
             scaledParent.transform().setPosition({0, 2, 0});
         }},
        {"the limb back under the model, world pose kept", [&] { l.setParent(&m, true); }},
        {"the limb's kept scale undone",
         [&] {
             l.setLocalScale({1, 1, 1});
         }},
        {"the volume's centre moved",
         [&] {
             volume.setCenter({0, 0.2f, 0.1f});
         }},
    };
    tick();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        tick();
        const glm::vec3 centre = l.transformPoint(volume.center());
        Engine fresh(1);
        GameObject& copy = fresh.scene().createObject("Copy");
        copy.transform().setPositionAndRotation(l.position(), l.rotation());
        // The copy has no parent, so its local scale is its world scale. Position, rotation and
        // one scale describe the limb fully only because every scale set in this test is uniform;
        // an uneven scale above a turned child would shear it, and the copy could not follow.
        copy.transform().setLocalScale(l.lossyScale());
        copy.addComponent<BoxCollider>(volume.size(), volume.center());
        fresh.tick(1.f / 60.f);
        const std::vector<float> expected = probe(PhysicsWorld::of(fresh.scene()), centre);
        const std::vector<float> seen = probe(world(), centre);
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], expected[i], kEps) << "ray " << i;
        // If the probe missed on both sides, every value would be -1 and the comparison would pass
        // without testing anything. Ray 0 goes straight at the centre, so it must hit.
        EXPECT_GT(expected[0], 0.f) << "the probe must reach the volume";
    }
}

} // namespace
} // namespace strike::test
