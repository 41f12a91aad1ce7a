#include "EventRecorder.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using Events = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    Events events; // outlives the engine, whose teardown still records
    Engine engine;
    Scene& scene() { return engine.scene(); }
    EventRecorder& add(GameObject& o, const std::string& label) {
        return o.addComponent<EventRecorder>(&events, label);
    }
};

TEST_F(Lifecycle, HooksRunInFrameOrderAcrossTwoFrames) {
    GameObject& a = scene().createObject("A");
    add(a, "a");
    EXPECT_EQ(events, (Events{"a.awake", "a.onEnable"}));
    events.clear();
    engine.tick(kFrame);
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"a.start", "a.update", "a.lateUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(Lifecycle, BuilderSceneWakesOnlyWhenItBecomesActive) {
    auto built = engine.createScene("Built", 3);
    GameObject& parent = built->createObject("Parent");
    GameObject& child = built->createObject("Child", &parent.transform());
    add(parent, "p");
    add(child, "c");
    EXPECT_TRUE(events.empty()) << "no hook may run while a builder is still wiring the scene";
    engine.setActiveScene(std::move(built));
    EXPECT_EQ(events, (Events{"p.awake", "p.onEnable", "c.awake", "c.onEnable"}));
    events.clear();
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"p.start", "c.start", "p.update", "c.update", "p.lateUpdate", "c.lateUpdate"}));
}

TEST_F(Lifecycle, ActivationTable) {
    struct Case {
        const char* what;
        bool startActive;
        bool enabled;
        Events afterAdd;
        Events afterToggle; // object active flipped
    };
    const Case cases[] = {
        {"active, enabled", true, true, {"x.awake", "x.onEnable"}, {"x.onDisable"}},
        {"inactive object wakes on activation", false, true, {}, {"x.awake", "x.onEnable"}},
        {"disabled component still wakes", true, false, {"x.awake"}, {}},
        {"inactive and disabled", false, false, {}, {"x.awake"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        GameObject& o = scene().createObject(c.what);
        o.setActive(c.startActive);
        EventRecorder& r = add(o, "x");
        r.setEnabled(c.enabled);
        // setEnabled(false) right after adding may record an onDisable; keep only what matters.
        if (!c.enabled && c.startActive)
            EXPECT_EQ(events, (Events{"x.awake", "x.onEnable", "x.onDisable"}));
        else
            EXPECT_EQ(events, c.afterAdd);
        events.clear();
        o.setActive(!c.startActive);
        EXPECT_EQ(events, c.afterToggle);
    }
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsFirstEnabled) {
    GameObject& o = scene().createObject("O");
    EventRecorder& r = add(o, "x");
    r.setEnabled(false);
    engine.tick(kFrame);
    events.clear();
    r.setEnabled(true);
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"x.onEnable", "x.start", "x.update", "x.lateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject& parent = scene().createObject("Parent");
    GameObject& child = scene().createObject("Child", &parent.transform());
    add(parent, "p");
    add(child, "c");
    engine.tick(kFrame);
    events.clear();
    Ref<GameObject> parentRef(parent), childRef(child);
    scene().destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    engine.tick(kFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(events, (Events{"p.update", "c.update", "p.lateUpdate", "c.lateUpdate", "p.onDisable",
                              "p.onDestroy", "c.onDisable", "c.onDestroy"}));
}

// Creates an object from inside update, which must start next frame and not update early.
class Spawner : public Behaviour {
public:
    Events* events = nullptr;
    bool spawned = false;

protected:
    void update() override {
        if (spawned) return;
        spawned = true;
        scene().createObject("Spawned").addComponent<EventRecorder>(events, "s");
    }
};

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    scene().createObject("Spawner").addComponent<Spawner>().events = &events;
    engine.tick(kFrame);
    // Same frame: awake and onEnable only; it neither updates nor late-updates before its start.
    EXPECT_EQ(events, (Events{"s.awake", "s.onEnable"}));
    events.clear();
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"s.start", "s.update", "s.lateUpdate"}));
}

// Takes late updates only; its update is the default one.
class LateOnly : public Component {
public:
    explicit LateOnly(Events* events) : events_(events) {}

protected:
    void lateUpdate() override { events_->push_back("late"); }

private:
    Events* events_;
};

// The frame loop keeps only objects with a component that acts in a frame hook, and the list
// follows additions, destructions and components whose hooks turn out to be the defaults.
TEST_F(Lifecycle, FrameLoopFollowsWhoStillTakesFrameHooks) {
    GameObject& a = scene().createObject("A");
    GameObject& quiet = scene().createObject("Quiet");
    GameObject& b = scene().createObject("B");
    add(a, "a");
    quiet.addComponent<Behaviour>(); // overrides neither hook: dropped after its first frame
    quiet.addComponent<LateOnly>(&events);
    add(b, "b");
    engine.tick(kFrame);
    events.clear();
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"a.update", "b.update", "a.lateUpdate", "late", "b.lateUpdate"}));

    events.clear();
    scene().destroy(a);
    engine.tick(kFrame); // a still updates in the frame it is destroyed
    add(quiet, "q");
    events.clear();
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"q.start", "q.update", "b.update", "late", "q.lateUpdate", "b.lateUpdate"}));
}

// Acts in lateUpdate; its update records the call and then is the default one.
class DefaultUpdateOnce : public Component {
public:
    explicit DefaultUpdateOnce(Events* events) : events_(events) {}

protected:
    void update() override {
        events_->push_back("update");
        Component::update();
    }
    void lateUpdate() override { events_->push_back("late"); }

private:
    Events* events_;
};

// A hook found to be the default is not called again, while the other hook goes on.
TEST_F(Lifecycle, FrameLoopStopsCallingAHookFoundToBeTheDefault) {
    scene().createObject("Half").addComponent<DefaultUpdateOnce>(&events);
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"update", "late"}));
    events.clear();
    engine.tick(kFrame);
    engine.tick(kFrame);
    EXPECT_EQ(events, (Events{"late", "late"}));
}

// A manager that keeps itself across loads when it wakes, as a boot scene's services do.
class KeepsItselfOnAwake : public Component {
protected:
    void awake() override { engine().keepAcrossLoads(gameObject()); }
};

TEST_F(Lifecycle, AnObjectKeptAcrossLoadsInItsAwakeLetsTheRestOfTheSceneWake) {
    auto built = engine.createScene("Boot", 0);
    built->createObject("Manager").addComponent<KeepsItselfOnAwake>();
    add(built->createObject("Next"), "next");
    add(built->createObject("Last"), "last");
    engine.setActiveScene(std::move(built));
    EXPECT_EQ(events, (Events{"next.awake", "next.onEnable", "last.awake", "last.onEnable"}));
    EXPECT_NE(engine.persistentScene().find("Manager"), nullptr);
    engine.setActiveScene(engine.createScene("Menu", 1));
    EXPECT_NE(engine.find("Manager"), nullptr);
}

TEST_F(Lifecycle, SceneSwapKillsRefsButKeepsObjectsMarkedToSurvive) {
    GameObject& kept = scene().createObject("Manager");
    GameObject& lost = scene().createObject("Level");
    engine.keepAcrossLoads(kept);
    Ref<GameObject> keptRef(kept), lostRef(lost);
    engine.setActiveScene(engine.createScene("Next", 1));
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
    EXPECT_EQ(engine.find("Manager"), keptRef.get());
    EXPECT_EQ(engine.find("Level"), nullptr);
}

} // namespace
} // namespace strike::test
