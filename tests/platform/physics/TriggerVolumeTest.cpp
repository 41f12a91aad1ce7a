/*
 * Runs a trigger volume through whole engine frames and compares the exact sequence of its enter,
 * stay and exit callbacks. The callbacks append to one shared event list, and the tests read it
 * back as a string of letters, so "ESSX" is one visit of three frames followed by the exit. The
 * usual order is to change the walker, tick, then compare, clearing the list between phases so
 * that a comparison covers just the frames since the last clear. Cases that remove objects for
 * good build their own engine and leave the fixture's walker alone.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/TriggerVolume.h"

#include <functional>
#include <vector>

namespace strike::test {
namespace {

struct Event {
    char kind; // 'E'nter, 'S'tay, 'X' exit
    std::string other;
    int frame;
};

// A 2x2x2 trigger zone at the origin reporting enemies (layer 13), and a walker sphere.
class TriggerTest : public PhysicsTest {
protected:
    // The start at -4.1 keeps the walker off the exact edge of the zone. Half the box (1) plus the
    // radius (0.5) puts first contact at x = -1.5, and steps of 0.25 from -4.1 pass from -1.6 to
    // -1.35 without landing on it.
    TriggerTest()
        : zoneObject(box("Zone", {0, 0, 0}, glm::vec3(2.f))),
          walker(sphere("Walker", {-4.1f, 0, 0}, 0.5f, 13)) {
        zoneObject.getComponent<Collider>()->setTrigger(true);
        zone = &zoneObject.addComponent<TriggerVolume>(Layers::bit(13));
        zone->onEnter = [this](Collider& c) { record('E', c); };
        zone->onStay = [this](Collider& c) { record('S', c); };
        zone->onExit = [this](Collider& c) { record('X', c); };
    }
    // Copies the name instead of keeping the collider, because the list is read later, when the
    // collider may be disabled or gone. The frame number is the one in which the callback ran.
    void record(char kind, Collider& c) {
        events.push_back({kind, c.gameObject().name(), static_cast<int>(engine.clock().frameCount())});
    }
    std::string kinds() const {
        std::string s;
        for (const Event& e : events)
            s += e.kind;
        return s;
    }
    // Moves the walker in steps of 0.25 until it is at `x`, one frame per step.
    void walkTo(float x) {
        // Stops at the first position not below `x`: from -4.1 towards 4 it makes 33 steps and
        // ends at 4.15. The small tolerance keeps rounding from adding a step when a target lies
        // on the step grid. A target to the left of the walker moves nothing and ticks nothing.
        while (walker.transform().position().x < x - 1e-4f) {
            walker.transform().translate({0.25f, 0, 0}, Space::World);
            tick();
        }
    }

    // Members are initialised in this order, so the zone is created before the walker. The
    // teardown test relies on that when it adds a zone younger than the walker.
    GameObject& zoneObject;
    GameObject& walker;
    TriggerVolume* zone = nullptr;
    std::vector<Event> events;
};

TEST_F(TriggerTest, WalkerEntersStaysAndExitsOnceFilteredByLayer) {
    struct Case {
        const char* label;
        int layer;
        bool trigger;
        bool reported;
    };
    const Case cases[] = {
        {"enemy walks through", 13, false, true},
        {"other layer is not reported", 0, false, false},
        {"a trigger walker is not reported", 13, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        events.clear();
        walker.setLayer(c.layer);
        walker.getComponent<Collider>()->setTrigger(c.trigger);
        walker.transform().setPosition({-4.1f, 0, 0});
        // One frame at the start position applies the new layer and trigger flag while the walker
        // is clear of the zone. The jump back from 4.15 passes over the zone without a frame
        // inside it.
        tick();
        walkTo(4.f);
        if (!c.reported) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // Overlapping while |x| < 1.5: x = -1.35 .. 1.40 in steps of 0.25 (12 frames), then 1.65 is out.
        EXPECT_EQ(kinds(), "E" + std::string(11, 'S') + "X");
        for (const Event& e : events)
            EXPECT_EQ(e.other, "Walker");
        // One enter, 11 stays and one exit in consecutive frames put the exit 12 frames after the
        // enter, so no frame was skipped or reported twice.
        EXPECT_EQ(events.back().frame - events.front().frame, 12);
        EXPECT_TRUE(zone->inside().empty());
    }
}

TEST_F(TriggerTest, ExitFiresAtOnceWhenTheColliderInsideGoes) {
    struct Case {
        const char* label;
        std::function<void(Scene&, GameObject&)> remove;
    };
    const Case cases[] = {
        {"collider disabled", [](Scene&, GameObject& w) { w.getComponent<Collider>()->setEnabled(false); }},
        {"object deactivated", [](Scene&, GameObject& w) { w.setActive(false); }},
        {"collider destroyed", [](Scene& s, GameObject& w) { s.destroy(*w.getComponent<Collider>()); }},
        {"object destroyed", [](Scene& s, GameObject& w) { s.destroy(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh engine, since its removal may destroy the visitor for good.
        Engine local(1);
        GameObject& zoneObj = local.scene().createObject("Zone");
        zoneObj.addComponent<BoxCollider>(glm::vec3(2.f)).setTrigger(true);
        // No layer mask is given, and the expected enter shows that the default one admits a
        // visitor on its default layer.
        auto& volume = zoneObj.addComponent<TriggerVolume>();
        GameObject& visitor = local.scene().createObject("Visitor");
        visitor.addComponent<SphereCollider>(0.5f);
        std::string log;
        volume.onEnter = [&](Collider& o) { log += "E:" + o.gameObject().name() + " "; };
        volume.onExit = [&](Collider& o) {
            // The collider still exists while its exit runs.
            log += "X:" + o.gameObject().name() + " ";
        };
        local.tick(1.f / 60.f);
        EXPECT_TRUE(volume.contains(*visitor.getComponent<Collider>()));
        // The visitor may no longer exist after this call, so the checks below read just the log
        // and the volume. Two further frames follow so that a repeated exit would show in the log.
        c.remove(local.scene(), visitor);
        local.tick(1.f / 60.f);
        local.tick(1.f / 60.f);
        EXPECT_EQ(log, "E:Visitor X:Visitor ");
        EXPECT_TRUE(volume.inside().empty());
    }
}

TEST_F(TriggerTest, LayerChangeAndIgnoredPairMoveTheWalkerOutAndIn) {
    walker.transform().setPosition({0, 0, 0});
    tick();
    ASSERT_EQ(kinds(), "E");
    events.clear();
    walker.setLayer(0);
    // The frame between the two layer changes lets the zone see the walker as not matching. The
    // walker does not move, so the exit and the new enter come from the layer alone.
    tick();
    walker.setLayer(13);
    tick();
    EXPECT_EQ(kinds(), "XE");
    events.clear();
    Collider& walkerCollider = *walker.getComponent<Collider>();
    world().ignoreCollision(*zoneObject.getComponent<Collider>(), walkerCollider);
    // The first ignored frame gives the exit and the second must add nothing.
    tick(2);
    world().ignoreCollision(*zoneObject.getComponent<Collider>(), walkerCollider, false);
    tick();
    EXPECT_EQ(kinds(), "XE");
}

TEST_F(TriggerTest, CallbacksMayDisableWhatTheyAreToldAbout) {
    sphere("Second", {0.2f, 0, 0}, 0.3f, 13);
    walker.transform().setPosition({0, 0, 0});
    // Each one in disables every enemy inside: every exit still follows its own enter.
    zone->onEnter = [this](Collider& c) {
        record('E', c);
        for (const Ref<Collider>& inside : zone->inside())
            if (Collider* other = inside.get()) other->setEnabled(false);
    };
    tick(3);
    ASSERT_EQ(events.size(), 4u);
    // The order is EXEX and not EEXX because disabling a collider inside its own enter callback
    // yields its exit before the other sphere enters. The other sphere must not be in inside() yet
    // at that point, or it would be disabled before its own enter.
    EXPECT_EQ(kinds(), "EXEX");
    EXPECT_EQ(events[0].other, events[1].other);
    EXPECT_EQ(events[2].other, events[3].other);
    // Which of the two spheres enters first is left open; they just have to differ.
    EXPECT_NE(events[0].other, events[2].other);
    EXPECT_TRUE(zone->inside().empty());
}

TEST_F(TriggerTest, DisabledVolumeForgetsSilentlyAndReportsEnteringWhenEnabledAgain) {
    walker.transform().setPosition({0, 0, 0});
    tick();
    zone->setEnabled(false);
    tick(2);
    zone->setEnabled(true);
    tick();
    // Disabling gives no X, and enabling gives a second E instead of an S, because the volume no
    // longer remembers the walker.
    EXPECT_EQ(kinds(), "EE");
}

TEST_F(TriggerTest, SceneTeardownCallsNoExits) {
    // A second zone made after the walker, so the walker goes first when the scene is torn down.
    GameObject& late = box("Late zone", {0, 0, 0}, glm::vec3(2.f));
    late.getComponent<Collider>()->setTrigger(true);
    auto& lateZone = late.addComponent<TriggerVolume>();
    lateZone.onEnter = [this](Collider& c) { record('E', c); };
    lateZone.onExit = [this](Collider& c) { record('X', c); };
    walker.transform().setPosition({0, 0, 0});
    tick();
    // One enter per zone. The two zones overlap as well, but their colliders are triggers and so
    // are not reported to each other.
    ASSERT_EQ(kinds(), "EE");
    // The fixture's references point into the scene being replaced, so from here on the test reads
    // nothing but the recorded events.
    engine.setActiveScene(engine.createScene("Next", 2));
    tick();
    EXPECT_EQ(kinds(), "EE");
}

TEST_F(PhysicsTest, VolumeWithoutAColliderSaysSoOnce) {
    GameObject& o = scene().createObject("Bare");
    o.addComponent<TriggerVolume>();
    // Three frames with one expected line show that the message is not repeated per frame.
    tick(3);
    EXPECT_EQ(Log::count("TriggerVolume: 'Bare' has no collider"), 1u);
}

} // namespace
} // namespace strike::test
