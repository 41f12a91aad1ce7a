/*
 * Builds the same figure in two engines, once with a ColliderBody over its limbs and once with the
 * limbs as separate colliders, and requires both to behave alike. The fixture moves the two in
 * step and applies each change to both. askEverything turns a large set of queries into a flat
 * list of answers, and expectSameAnswers compares the two lists entry by entry, which works only
 * if both figures hold parts of the same names. Trigger events are recorded with their frame
 * number, so the two engines must also have ticked equally often when events are compared.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/ColliderBody.h"
#include "platform/physics/TriggerVolume.h"

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace strike::test {
namespace {

// The head has a layer of its own so that a mask can pick the limbs without it, or leave it out.
constexpr int kLimbLayer = 13;
constexpr int kHeadLayer = 14;

// One figure with a hit volume on each limb under its "Model", a wall beside it and a trigger
// zone it walks through. The same scene is built twice: with a ColliderBody on the model, and
// with the same colliders on their own; every query must answer the same in both.
struct Figure {
    // The body is added last, when the limbs already exist; a case further down adds a collider
    // afterwards. The zone's callbacks capture this, so a Figure must stay at one address, which
    // is why the fixture holds it by pointer.
    explicit Figure(bool grouped) {
        Scene& scene = engine.scene();
        root = &scene.createObject("Figure");
        model = &scene.createObject("Model", &root->transform());
        model->transform().setLocalPosition({0.f, 0.05f, 0.f});
        part<BoxCollider>("Torso", {0.f, 1.25f, 0.f}, kLimbLayer, glm::vec3(0.5f, 0.7f, 0.3f),
                          glm::vec3(0.f, 0.05f, 0.f));
        part<SphereCollider>("Head", {0.f, 1.72f, 0.f}, kHeadLayer, 0.12f);
        part<CapsuleCollider>("Left Arm", {-0.35f, 1.2f, 0.f}, kLimbLayer, 0.06f, 0.6f, 1);
        part<BoxCollider>("Right Arm", {0.35f, 1.2f, 0.f}, kLimbLayer, glm::vec3(0.12f, 0.6f, 0.12f));
        part<BoxCollider>("Left Leg", {-0.12f, 0.45f, 0.f}, kLimbLayer, glm::vec3(0.15f, 0.9f, 0.15f));
        part<CapsuleCollider>("Right Leg", {0.12f, 0.45f, 0.f}, kLimbLayer, 0.08f, 0.9f, 1,
                              glm::vec3(0.f, 0.02f, 0.f));
        // A trigger under the model stays a collider of its own.
        part<SphereCollider>("Badge", {0.f, 1.3f, 0.32f}, kLimbLayer, 0.1f).setTrigger(true);
        // An object without a collider under the model: it must not add to the count of members.
        scene.createObject("Gun", &model->transform()).transform().setLocalPosition({0.3f, 1.3f, 0.4f});

        wall = &scene.createObject("Wall");
        wall->transform().setPosition({2.5f, 1.f, 0.f});
        wall->addComponent<BoxCollider>(glm::vec3(0.2f, 2.f, 3.f));

        GameObject& zoneObject = scene.createObject("Zone");
        zoneObject.transform().setPosition({0.f, 1.f, 3.f});
        zoneObject.addComponent<BoxCollider>(glm::vec3(1.f, 0.6f, 1.f)).setTrigger(true);
        // The zone watches the limb and head layers.
        zone = &zoneObject.addComponent<TriggerVolume>(Layers::bit(kLimbLayer) | Layers::bit(kHeadLayer));
        // By frame: within a frame the order follows the broadphase, which grouping changes.
        zone->onEnter = [this](Collider& c) { record("enter ", c); };
        zone->onExit = [this](Collider& c) { record("exit ", c); };

        if (grouped) body = &model->addComponent<ColliderBody>();
    }

    // Needs model to be set. The object is entered in parts, which makes it a target of every
    // later askEverything, and the collider is returned so the caller can go on setting it up.
    template <class T, class... Args>
    T& part(const std::string& name, const glm::vec3& at, int layer, Args&&... args) {
        GameObject& o = engine.scene().createObject(name, &model->transform());
        o.setLayer(layer);
        o.transform().setLocalPosition(at);
        parts[name] = &o;
        return o.addComponent<T>(std::forward<Args>(args)...);
    }
    // The set drops the order within a frame but keeps the frame itself, so an event that comes
    // one frame late still shows up as a difference.
    void record(const char* what, Collider& c) {
        events.insert("frame " + std::to_string(engine.clock().frameCount()) + ": " + what +
                      c.gameObject().name());
    }
    // Matches the end of the entry, so the frame does not matter: "enter Torso" finds "frame 200:
    // enter Torso".
    bool saw(const std::string& what) const {
        for (const std::string& e : events)
            if (e.ends_with(what)) return true;
        return false;
    }
    // The name must be in parts, as at() throws otherwise, and the object must still have its
    // collider, as the result is dereferenced.
    Collider& collider(const std::string& name) { return *parts.at(name)->getComponent<Collider>(); }
    // Looked up on each call, so it follows the active scene and gives another world once the
    // engine switches scenes.
    PhysicsWorld& world() { return PhysicsWorld::of(engine.scene()); }

    // Frame `f` of a walk: the figure moves and turns, the model leans, the limbs swing.
    void animate(int f) {
        // The pose depends on the frame number alone, so two figures at the same frame get the
        // same one.
        const float t = static_cast<float>(f) * kFixedStep;
        // The walk starts near z = -2 and gains 1.5 a second, so it reaches the zone's centre at z
        // = 3 after about 3.3 seconds.
        root->transform().setPositionAndRotation({0.3f * std::sin(t), 0.f, -2.f + 1.5f * t},
                                                 glm::angleAxis(0.4f * t, glm::vec3(0.f, 1.f, 0.f)));
        model->transform().setLocalRotation(
            glm::angleAxis(0.1f * std::sin(2.f * t), glm::vec3(1.f, 0.f, 0.f)));
        // These four must stay in parts for as long as frames are run. The head is not among them,
        // so a test may erase it.
        for (const char* limb : {"Left Arm", "Right Arm", "Left Leg", "Right Leg"}) {
            Transform& l = parts.at(limb)->transform();
            // Limbs at negative x swing one way and the others the opposite way.
            const float side = l.localPosition().x < 0.f ? 1.f : -1.f;
            l.setLocalRotation(glm::angleAxis(side * 0.6f * std::sin(3.f * t), glm::vec3(1.f, 0.f, 0.f)));
        }
    }
    void frame() {
        // The pose is set before the tick, so the tick works on this frame's pose. The first frame
        // is number 1.
        animate(++frames);
        tickFrames(engine);
    }

    // Members are built in this order and destroyed in reverse, so the log and layer set-up is in
    // place before the engine and outlasts it.
    QuietLog quiet;
    DefaultLayerNames layerNames;
    Engine engine{7};
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    GameObject* wall = nullptr;
    TriggerVolume* zone = nullptr;
    // Null in the figure whose colliders are apart.
    ColliderBody* body = nullptr;
    std::map<std::string, GameObject*> parts;
    std::set<std::string> events;
    int frames = 0;
};

// Names of the colliders found, in name order.
std::string nameList(std::span<Collider* const> colliders) {
    // The set sorts the names and merges equal ones. Each name is followed by a comma, as in
    // "Head,Post,", and finding nothing gives an empty string.
    std::set<std::string> names;
    for (const Collider* c : colliders)
        names.insert(c->gameObject().name());
    std::string list;
    for (const std::string& n : names)
        list += n + ",";
    return list;
}

// Queries that yield a count or a list put it in name as text and leave the numbers at zero, so
// one comparison serves all kinds.
struct Answer {
    std::string what; // the query
    std::string name; // the collider found, "" for none
    float distance = 0.f;
    glm::vec3 point{0.f}, normal{0.f};
};

// A miss is recorded too, with an empty name, so a hit in just one of the figures shows as a
// difference in that entry.
void add(std::vector<Answer>& out, const std::string& what, const std::optional<RaycastHit>& hit) {
    if (!hit) {
        out.push_back({what, "", 0.f, {}, {}});
        return;
    }
    out.push_back({what, hit->collider->gameObject().name(), hit->distance, hit->point, hit->normal});
}

// Every kind of query aimed at every part of the figure (where the figure `aim` is now), with
// masks, trigger settings and `self` colliders that each filter something out.
std::vector<Answer> askEverything(Figure& f, Figure& aim) {
    // The colliders and the world come from f, while the positions aimed at come from aim. Passing
    // the same aim for both figures gives them identical rays.
    std::vector<Answer> out;
    PhysicsWorld& world = f.world();
    struct Filter {
        const char* label;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* self; // a part, "Wall" or null
    };
    const Filter filters[] = {
        {"all", Layers::kAllLayers, QueryTriggers::Ignore, nullptr},
        {"all with triggers", Layers::kAllLayers, QueryTriggers::Collide, nullptr},
        {"limbs only", Layers::bit(kLimbLayer), QueryTriggers::Ignore, nullptr},
        {"no head", ~Layers::bit(kHeadLayer), QueryTriggers::Collide, nullptr},
        {"as the torso", Layers::kAllLayers, QueryTriggers::Ignore, "Torso"},
        {"as the wall (ignores the head)", Layers::kAllLayers, QueryTriggers::Ignore, "Wall"},
    };
    // The collider to ignore is taken from f because it has to belong to the world being asked.
    const auto selfOf = [&](const Filter& filter) -> const Collider* {
        if (!filter.self) return nullptr;
        if (std::string(filter.self) == "Wall") return f.wall->getComponent<Collider>();
        return &f.collider(filter.self);
    };
    const glm::vec3 sources[] = {{4.f, 1.4f, 0.5f}, {-3.f, 2.5f, -4.f}, {0.5f, 1.f, 5.f}, {0.f, 4.f, 0.2f}};
    for (const auto& [name, object] : aim.parts) {
        const glm::vec3 target = object->transform().position();
        for (const glm::vec3& from : sources) {
            // The source moves with the figure but does not turn with it, so the walk shows the
            // limbs from changing sides.
            const glm::vec3 source = aim.root->transform().position() + from;
            for (const Filter& filter : filters) {
                const std::string what = "at " + name + " from (" + std::to_string(from.x) + ", " +
                                         std::to_string(from.y) + ", " + std::to_string(from.z) + "), " +
                                         filter.label;
                const Collider* self = selfOf(filter);
                add(out, "raycast " + what,
                    world.raycast(source, target - source, 20.f, filter.mask, filter.triggers, self));
                // The line ends as far beyond the target as the source is before it, so it passes
                // through the part instead of stopping inside it.
                add(out, "linecast " + what,
                    world.linecast(source, target + (target - source), filter.mask, filter.triggers, self));
                add(out, "sphereCast 0.05 " + what,
                    world.sphereCast(source, 0.05f, target - source, 20.f, filter.mask, filter.triggers,
                                     self));
                add(out, "sphereCast 0.3 " + what,
                    world.sphereCast(source, 0.3f, target - source, 20.f, filter.mask, filter.triggers,
                                     self));
                // Every hit along the ray, by name (the walk order differs once limbs are one body).
                std::map<std::string, const RaycastHit*> all;
                // The map below points into this span, and those pointers are used up before the
                // next query is made.
                std::span<const RaycastHit> hits =
                    world.raycastAll(source, target - source, 20.f, filter.mask, filter.triggers, self);
                for (const RaycastHit& h : hits)
                    all[h.collider->gameObject().name()] = &h;
                // The map keeps one hit per name, so the count is compared separately to catch a
                // collider that is reported twice.
                out.push_back({"raycastAll count " + what, std::to_string(hits.size()), 0.f, {}, {}});
                for (const auto& [hitName, h] : all)
                    add(out, "raycastAll " + what, *h);
                for (const float radius : {0.05f, 0.25f}) {
                    const std::string list =
                        nameList(world.overlapSphere(target, radius, filter.mask, filter.triggers, self));
                    out.push_back(
                        {"overlapSphere " + std::to_string(radius) + " " + what, list, 0.f, {}, {}});
                }
            }
        }
    }
    // Members and outsiders as probes.
    for (const char* probe : {"Torso", "Left Arm", "Head", "Badge"}) {
        // A case may have destroyed this part, in which case both figures leave the probe out.
        if (!f.parts.contains(probe)) continue;
        for (const QueryTriggers triggers : {QueryTriggers::Ignore, QueryTriggers::Collide}) {
            const std::string list =
                nameList(world.overlapCollider(f.collider(probe), Layers::kAllLayers, triggers));
            out.push_back({std::string("overlapCollider ") + probe, list, 0.f, {}, {}});
        }
    }
    return out;
}

// Both figures are aimed at by the grouped one's positions, so any difference comes from the
// worlds and not from the rays. A failed ASSERT leaves only this function, and the calling test
// goes on.
void expectSameAnswers(Figure& grouped, Figure& apart) {
    const std::vector<Answer> a = askEverything(grouped, grouped);
    const std::vector<Answer> b = askEverything(apart, grouped);
    ASSERT_EQ(a.size(), b.size());
    int hits = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(b[i].what);
        ASSERT_EQ(a[i].what, b[i].what);
        EXPECT_EQ(a[i].name, b[i].name);
        // Distances and normals of two different colliders say nothing more, so only the name is
        // reported.
        if (a[i].name != b[i].name) continue;
        hits += !a[i].name.empty();
        // The tolerances allow for rounding, with a little more room for the normals.
        EXPECT_NEAR(a[i].distance, b[i].distance, 1e-4f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(a[i].point[axis], b[i].point[axis], 1e-4f);
            EXPECT_NEAR(a[i].normal[axis], b[i].normal[axis], 1e-3f);
        }
    }
    // Two worlds that find nothing would agree as well, so more than a third of the answers must
    // carry a name: at least 101 out of 300.
    EXPECT_GT(hits, static_cast<int>(a.size() / 3)); // the battery does hit things
}

// Only for the grouped figure, since body is null in the other.
std::size_t members(const Figure& f) { return f.body->members().size(); }

class ColliderBodyTest : public ::testing::Test {
protected:
    // Advances both figures by the same number of frames, which keeps their poses and the frame
    // numbers in their events equal.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            grouped->frame();
            apart->frame();
        }
    }
    // The change is handed each figure in turn and must reach objects through its argument, never
    // through a captured figure.
    void both(const std::function<void(Figure&)>& change) {
        change(*grouped);
        change(*apart);
    }
    void same() { expectSameAnswers(*grouped, *apart); }

    std::unique_ptr<Figure> grouped = std::make_unique<Figure>(true);
    std::unique_ptr<Figure> apart = std::make_unique<Figure>(false);
};

TEST_F(ColliderBodyTest, QueriesAgainstAWalkingBodyAnswerAsTheSameCollidersApart) {
    frames(1);
    ASSERT_EQ(members(*grouped), 6u); // every solid limb, not the trigger badge
    for (const char* name : {"Torso", "Head", "Left Arm", "Right Arm", "Left Leg", "Right Leg"})
        EXPECT_EQ(grouped->collider(name).body(), grouped->body) << name;
    EXPECT_EQ(grouped->collider("Badge").body(), nullptr);
    // Grouping must not alter the count: members are still counted one by one.
    EXPECT_EQ(grouped->world().colliderCount(), apart->world().colliderCount());
    // The queries run at frames 1, 8, 15 and 22, each time in another pose.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "frame " << grouped->frames);
        // A post just touching the torso's front where it is now: a member as the probe is
        // tested where it is, not where it was when it joined.
        const glm::vec3 front = grouped->collider("Torso").transform().transformPoint({0.f, 0.05f, 0.17f});
        both([&](Figure& f) {
            // Created in the first round and only moved after that. Being in parts, it also
            // becomes a target of the queries.
            if (!f.parts.contains("Post")) {
                GameObject& post = f.engine.scene().createObject("Post");
                post.addComponent<SphereCollider>(0.05f);
                f.parts["Post"] = &post;
            }
            f.parts.at("Post")->transform().setPosition(front);
            // Brings the move into the world without a tick, so the figure stays in the pose that
            // front was worked out for.
            f.world().syncTransforms();
        });
        // The head is expected as well: in the model's space its lowest point is 1.72 - 0.12 =
        // 1.60, below the torso's top at 1.25 + 0.05 + 0.35 = 1.65.
        EXPECT_EQ(nameList(grouped->world().overlapCollider(grouped->collider("Torso"))), "Head,Post,");
        EXPECT_EQ(nameList(apart->world().overlapCollider(apart->collider("Torso"))), "Head,Post,");
        same();
        frames(7);
    }
    EXPECT_EQ(grouped->world().queryCount(), apart->world().queryCount());
}

TEST_F(ColliderBodyTest, ATriggerVolumeSeesEachMemberEnterAndLeaveAsItself) {
    frames(1);
    ASSERT_EQ(members(*grouped), 6u);
    frames(300); // the figure walks through the zone
    // Shows that the walk really passes through the zone; without this, two empty sets of events
    // would compare equal.
    EXPECT_TRUE(apart->saw("enter Torso"));
    EXPECT_TRUE(apart->saw("exit Left Leg"));
    EXPECT_EQ(grouped->events, apart->events);
}

TEST_F(ColliderBodyTest, MembersJoinAndLeaveAsTheHierarchyAndTheirSettingsChange) {
    struct Case {
        const char* label;
        std::function<void(Figure&)> change;
        bool atOnce;            // queries right after the change, before any sync, agree too
        std::size_t members;    // in the body afterwards
        const char* individual; // a part that must then be a collider of its own, or null
    };
    const Case cases[] = {
        {"a limb's collider disabled", [](Figure& f) { f.collider("Left Arm").setEnabled(false); }, true, 5,
         nullptr},
        {"a limb's object deactivated", [](Figure& f) { f.parts.at("Right Leg")->setActive(false); }, true, 5,
         nullptr},
        {"a limb destroyed",
         [](Figure& f) {
             // The entry is erased along with the object, so later loops over parts do not reach a
             // destroyed one.
             f.engine.scene().destroy(*f.parts.at("Head"));
             f.parts.erase("Head");
         },
         false, 5, nullptr},
        {"a limb moved out to the figure",
         [](Figure& f) { f.parts.at("Right Arm")->transform().setParent(&f.root->transform()); }, false, 5,
         "Right Arm"},
        {"a collider moved in from the figure",
         [](Figure& f) {
             // The shield first lives for one tick as a collider outside the model and is then
             // moved in, unlike the case that creates one there. Both figures take the extra tick,
             // so their frame counts stay equal.
             GameObject& shield = f.engine.scene().createObject("Shield", &f.root->transform());
             shield.setLayer(kLimbLayer);
             shield.transform().setLocalPosition({0.f, 1.1f, 0.4f});
             shield.addComponent<BoxCollider>(glm::vec3(0.5f, 0.6f, 0.05f));
             f.parts["Shield"] = &shield;
             f.engine.tick(kFixedStep);
             shield.transform().setParent(&f.model->transform());
         },
         false, 7, nullptr},
        {"a collider added under the model",
         [](Figure& f) {
             f.part<SphereCollider>("Pack", {0.f, 1.3f, -0.25f}, kLimbLayer, 0.15f);
         },
         false, 7, nullptr},
        {"a limb moved far within the model",
         [](Figure& f) {
             f.parts.at("Head")->transform().setLocalPosition({1.5f, 3.f, -1.f});
         },
         false, 6, nullptr},
        {"a limb scaled",
         [](Figure& f) {
             // A scaled limb leaves the body and goes on as a collider of its own, whereas a limb
             // that is only moved, as in the case before, remains a member.
             f.parts.at("Left Leg")->transform().setLocalScale({1.f, 1.3f, 1.f});
         },
         false, 5, "Left Leg"},
        {"a limb made a trigger", [](Figure& f) { f.collider("Torso").setTrigger(true); }, false, 5, "Torso"},
        {"a limb resized",
         [](Figure& f) {
             // The cast relies on the right arm having been built with a BoxCollider.
             static_cast<BoxCollider&>(f.collider("Right Arm")).setSize({0.3f, 0.8f, 0.3f});
         },
         true, 6, nullptr},
        {"the head's layer changed", [](Figure& f) { f.parts.at("Head")->setLayer(kLimbLayer); }, true, 6,
         nullptr},
        {"the model scaled", [](Figure& f) { f.model->transform().setLocalScale(glm::vec3(1.2f)); }, false, 0,
         "Torso"},
        {"the body disabled",
         [](Figure& f) {
             // The figure without a body has nothing to disable and serves as the unchanged
             // reference.
             if (f.body) f.body->setEnabled(false);
         },
         true, 0, "Head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a new pair, so changes do not add up and the count of members
        // starts at 6.
        grouped = std::make_unique<Figure>(true);
        apart = std::make_unique<Figure>(false);
        frames(3);
        ASSERT_EQ(members(*grouped), 6u);
        both(c.change);
        // Asked before any tick: for these cases the change must already show in the answers.
        if (c.atOnce) same();
        // The count of members is checked only after two frames, which give the body time to
        // regroup.
        frames(2);
        EXPECT_EQ(members(*grouped), c.members);
        if (c.individual) {
            EXPECT_EQ(grouped->collider(c.individual).body(), nullptr);
        }
        same();
        // Further frames swing the limbs on, so a member or a released limb that stopped following
        // its transform would show up.
        frames(9);
        same();
        EXPECT_EQ(grouped->events, apart->events);
    }
}

TEST_F(ColliderBodyTest, ARegroupedBodyTakesItsChildrenBackWhenEnabledOrUnscaledAgain) {
    frames(2);
    grouped->body->setEnabled(false);
    frames(1);
    ASSERT_EQ(members(*grouped), 0u);
    grouped->body->setEnabled(true);
    frames(2);
    EXPECT_EQ(members(*grouped), 6u);
    // Both figures are scaled so that their answers stay comparable, although only one has a body
    // to break up.
    both([](Figure& f) { f.model->transform().setLocalScale(glm::vec3(0.9f)); });
    frames(2);
    EXPECT_EQ(members(*grouped), 0u);
    same();
    both([](Figure& f) { f.model->transform().setLocalScale(glm::vec3(1.f)); });
    frames(2);
    EXPECT_EQ(members(*grouped), 6u);
    same();
}

TEST_F(ColliderBodyTest, ABodyKeptAcrossLoadsRegroupsInThePersistentWorldAndIsHitThere) {
    frames(1);
    // Only the grouped figure is used and advanced from here on, so the two are no longer in step
    // and are not compared.
    Figure& f = *grouped;
    f.engine.keepAcrossLoads(*f.root);
    f.frame();
    PhysicsWorld& kept = PhysicsWorld::of(f.engine.persistentScene());
    EXPECT_EQ(members(f), 6u);
    EXPECT_EQ(f.collider("Torso").attachedWorld(), &kept);
    EXPECT_EQ(f.world().colliderCount(), 2u); // the wall and the zone stay behind
    // Casts from 3 units along z towards the torso, in the persistent world and not in the active
    // scene's. A miss gives an empty string.
    const auto torsoHit = [&] {
        const glm::vec3 torso = f.collider("Torso").transform().position();
        const glm::vec3 from = torso + glm::vec3(0.f, 0.f, 3.f);
        const std::optional<RaycastHit> hit = kept.raycast(from, torso - from);
        return hit ? hit->collider->gameObject().name() : std::string();
    };
    EXPECT_EQ(torsoHit(), "Torso");
    // From here f.world() means the new scene's world, which is why the persistent one is held in
    // kept.
    f.engine.setActiveScene(f.engine.createScene("Next", 2));
    f.frame();
    EXPECT_EQ(members(f), 6u);
    EXPECT_EQ(torsoHit(), "Torso");
}

} // namespace
} // namespace strike::test
