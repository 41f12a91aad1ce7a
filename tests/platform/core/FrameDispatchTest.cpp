// When a component changed by another component's hook during a frame first or last takes its
// frame hooks. The frame loop visits components by object in creation order, then in their
// object's order; a change takes effect within the running pass only for components whose turn
// has not come yet.
#include "EventRecorder.h"

#include "platform/core/Engine.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace strike::test {
namespace {

using Events = std::vector<std::string>;

// Splits on whitespace, so "e.update x.update" becomes two entries, and an empty string gives an
// empty list. Expected frames can then be written as one readable line and compared with the
// recorded list, order included.
Events split(const char* words) {
    Events out;
    std::istringstream in(words);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Runs `act` once, from its update or its lateUpdate, on the frame it is armed.
class Actor : public EventRecorder {
public:
    using EventRecorder::EventRecorder;
    // May be empty, in which case fire does nothing. The tests store lambdas that capture locals
    // by reference, so those locals must outlive the tick that runs it.
    std::function<void()> act;
    // Picks the hook that runs act: false for update, true for lateUpdate.
    bool inLate = false;
    bool armed = false;

protected:
    // Records before acting, so "x.update" stands ahead of any hook that the change sets off at
    // once, such as "l.onDisable".
    void update() override {
        EventRecorder::update();
        if (!inLate) fire();
    }
    void lateUpdate() override {
        EventRecorder::lateUpdate();
        if (inLate) fire();
    }

private:
    // Disarms before calling act, so one arming gives at most one run, even if act leads back into
    // a hook of this component. Later frames are then ordinary ones until a test arms it again.
    void fire() {
        if (!armed || !act) return;
        armed = false;
        act();
    }
};

// Objects in creation order: "Early" (recorder e), "Actor" (x), "Late" (recorder l), and an
// inactive "Hidden" to re-parent under.
struct Rig {
    // Declared before engine so that it is destroyed after it: the recorders hold a pointer to
    // this list and still write onDisable and onDestroy while the engine is torn down.
    Events events;
    Engine engine;
    // These pointers do not own anything; the engine's scene holds the objects. A case that
    // destroys its target must not use the matching pointer after that frame.
    GameObject* early = nullptr;
    GameObject* late = nullptr;
    GameObject* hidden = nullptr;
    EventRecorder* e = nullptr;
    EventRecorder* l = nullptr;
    Actor* x = nullptr;

    // Creation order sets the visiting order, so the actor has to be created between the other
    // two: when it acts, "e" has had its turn in the running pass and "l" has not.
    Rig() {
        Scene& s = engine.scene();
        early = &s.createObject("Early");
        e = &early->addComponent<EventRecorder>(&events, "e");
        GameObject& actor = s.createObject("Actor");
        x = &actor.addComponent<Actor>(&events, "x");
        late = &s.createObject("Late");
        l = &late->addComponent<EventRecorder>(&events, "l");
        hidden = &s.createObject("Hidden");
        // Carries no recorder, so it adds no events of its own. Moving an object under it makes
        // that object inactive in the hierarchy.
        hidden->setActive(false);
    }
};

enum class Side { Early, Late };

// One row of the table. The side picks which object and recorder the change is applied to, and the
// two strings list all events expected in the frame of the change and in the one after it, in
// exact order.
struct Case {
    const char* what;
    Side side;
    bool inLate;                                      // the change is made from lateUpdate
    // May be null when the rig needs no preparation. Its events are cleared before the frame that
    // is compared.
    std::function<void(Rig&, EventRecorder&)> before; // before the frame of the change
    // Receives the rig, the object on the chosen side and that object's first recorder; a row uses
    // whichever it needs.
    std::function<void(Rig&, GameObject&, EventRecorder&)> change;
    const char* frameOfChange;
    const char* nextFrame;
};

void disable(Rig&, EventRecorder& r) { r.setEnabled(false); }

// Each row brings a rig to a steady state, makes one change from inside the actor's hook, and
// compares that frame and the next. The second comparison shows the lasting effect: a component
// enabled too late for the running pass, for instance, has its update back one frame later.
TEST(FrameDispatch, ChangesMadeDuringAFrameTakeEffectOnlyForComponentsWhoseTurnIsStillAhead) {
    const Case cases[] = {
        {"enable a started component earlier in the order", Side::Early, false, disable,
         [](Rig&, GameObject&, EventRecorder& r) { r.setEnabled(true); },
         "x.update e.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"enable a started component later in the order", Side::Late, false, disable,
         [](Rig&, GameObject&, EventRecorder& r) { r.setEnabled(true); },
         "e.update x.update l.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"enable later in the order from lateUpdate", Side::Late, true, disable,
         [](Rig&, GameObject&, EventRecorder& r) { r.setEnabled(true); },
         "e.update x.update e.lateUpdate x.lateUpdate l.onEnable l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"enable earlier in the order from lateUpdate", Side::Early, true, disable,
         [](Rig&, GameObject&, EventRecorder& r) { r.setEnabled(true); },
         "x.update l.update x.lateUpdate e.onEnable l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"add a component to an object later in the order", Side::Late, false, nullptr,
         [](Rig& rig, GameObject& o, EventRecorder&) { o.addComponent<EventRecorder>(&rig.events, "n"); },
         "e.update x.update n.awake n.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "n.start e.update x.update l.update n.update e.lateUpdate x.lateUpdate l.lateUpdate n.lateUpdate"},
        {"add a component to an object earlier in the order", Side::Early, false, nullptr,
         [](Rig& rig, GameObject& o, EventRecorder&) { o.addComponent<EventRecorder>(&rig.events, "n"); },
         "e.update x.update n.awake n.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "n.start e.update n.update x.update l.update e.lateUpdate n.lateUpdate x.lateUpdate l.lateUpdate"},
        {"create an object", Side::Late, false, nullptr,
         [](Rig& rig, GameObject&, EventRecorder&) {
             // The new object is last in the order, so its turn would still be ahead, yet it gets
             // no update or lateUpdate this frame. It wakes and is enabled at once, while its
             // start waits for the next frame, where it runs ahead of all updates.
             rig.engine.scene().createObject("New").addComponent<EventRecorder>(&rig.events, "n");
         },
         "e.update x.update n.awake n.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "n.start e.update x.update l.update n.update e.lateUpdate x.lateUpdate l.lateUpdate n.lateUpdate"},
        {"disable a component later in the order", Side::Late, false, nullptr,
         [](Rig&, GameObject&, EventRecorder& r) { r.setEnabled(false); },
         "e.update x.update l.onDisable e.lateUpdate x.lateUpdate",
         "e.update x.update e.lateUpdate x.lateUpdate"},
        {"disable a component earlier in the order", Side::Early, false, nullptr,
         [](Rig&, GameObject&, EventRecorder& r) { r.setEnabled(false); },
         "e.update x.update e.onDisable l.update x.lateUpdate l.lateUpdate",
         "x.update l.update x.lateUpdate l.lateUpdate"},
        {"disable and enable again later in the order", Side::Late, false, nullptr,
         [](Rig&, GameObject&, EventRecorder& r) {
             // Both hooks run immediately, inside the actor's update. The turn of "l" is still to
             // come and it is enabled again by then, so it updates once as usual.
             r.setEnabled(false);
             r.setEnabled(true);
         },
         "e.update x.update l.onDisable l.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"the changing component disables and enables itself", Side::Late, false, nullptr,
         [](Rig& rig, GameObject&, EventRecorder&) {
             // The actor is in the middle of its own update here. Being enabled again does not
             // earn it a second update in this pass, and its lateUpdate, still ahead, runs
             // normally.
             rig.x->setEnabled(false);
             rig.x->setEnabled(true);
         },
         "e.update x.update x.onDisable x.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"destroy a component later in the order", Side::Late, false, nullptr,
         [](Rig& rig, GameObject&, EventRecorder& r) { rig.engine.scene().destroy(r); },
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate l.onDisable l.onDestroy",
         "e.update x.update e.lateUpdate x.lateUpdate"},
        {"destroy an object earlier in the order", Side::Early, false, nullptr,
         [](Rig& rig, GameObject& o, EventRecorder&) { rig.engine.scene().destroy(o); },
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate e.onDisable e.onDestroy",
         "x.update l.update x.lateUpdate l.lateUpdate"},
        {"deactivate an object later in the order", Side::Late, false, nullptr,
         [](Rig&, GameObject& o, EventRecorder&) { o.setActive(false); },
         "e.update x.update l.onDisable e.lateUpdate x.lateUpdate",
         "e.update x.update e.lateUpdate x.lateUpdate"},
        {"reactivate an object later in the order", Side::Late, false,
         [](Rig& rig, EventRecorder&) { rig.late->setActive(false); },
         [](Rig&, GameObject& o, EventRecorder&) { o.setActive(true); },
         "e.update x.update l.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"re-parent later in the order under an inactive parent", Side::Late, false, nullptr,
         [](Rig& rig, GameObject& o, EventRecorder&) {
             // The component itself stays enabled; it is the inactive ancestor that stops it.
             // onDisable runs at once, and both hooks of "l" are dropped from this frame because
             // neither turn had come.
             o.transform().setParent(&rig.hidden->transform(), false);
         },
         "e.update x.update l.onDisable e.lateUpdate x.lateUpdate",
         "e.update x.update e.lateUpdate x.lateUpdate"},
        {"re-parent earlier in the order under an inactive parent from lateUpdate", Side::Early, true,
         nullptr,
         [](Rig& rig, GameObject& o, EventRecorder&) {
             // By now "e" has had both of its hooks, so the current frame gains just the
             // onDisable. The effect on its hooks shows in the next frame, where neither runs.
             o.transform().setParent(&rig.hidden->transform(), false);
         },
         "e.update x.update l.update e.lateUpdate x.lateUpdate e.onDisable l.lateUpdate",
         "x.update l.update x.lateUpdate l.lateUpdate"},
        {"wake an asleep update later in the order", Side::Late, false,
         [](Rig&, EventRecorder& r) { r.sleepUpdate(true); },
         [](Rig&, GameObject&, EventRecorder& r) { r.sleepUpdate(false); },
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"wake an asleep update earlier in the order", Side::Early, false,
         [](Rig&, EventRecorder& r) { r.sleepUpdate(true); },
         [](Rig&, GameObject&, EventRecorder& r) { r.sleepUpdate(false); },
         "x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"wake an asleep lateUpdate earlier in the order from update", Side::Early, false,
         [](Rig&, EventRecorder& r) { r.sleepLateUpdate(true); },
         [](Rig&, GameObject&, EventRecorder& r) { r.sleepLateUpdate(false); },
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"put the update later in the order asleep", Side::Late, false, nullptr,
         [](Rig&, GameObject&, EventRecorder& r) { r.sleepUpdate(true); },
         "e.update x.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"put the update earlier in the order asleep and wake it again", Side::Early, false, nullptr,
         [](Rig&, GameObject&, EventRecorder& r) {
             // The update of "e" has already run in this pass, so sleeping and waking leaves no
             // trace: no second update now and none missing in the next frame. Neither call
             // triggers a lifecycle hook.
             r.sleepUpdate(true);
             r.sleepUpdate(false);
         },
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {"enable a component whose update is asleep", Side::Late, false,
         [](Rig&, EventRecorder& r) {
             // Sleep must survive being disabled and enabled again. When "l" comes back its update
             // stays silent in both frames, while its lateUpdate, which was never put to sleep,
             // runs in both.
             r.sleepUpdate(true);
             r.setEnabled(false);
         },
         [](Rig&, GameObject&, EventRecorder& r) { r.setEnabled(true); },
         "e.update x.update l.onEnable e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update e.lateUpdate x.lateUpdate l.lateUpdate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig for each row keeps one change, such as a destroyed object, from reaching the
        // next row.
        Rig rig;
        GameObject& object = c.side == Side::Early ? *rig.early : *rig.late;
        EventRecorder& target = c.side == Side::Early ? *rig.e : *rig.l;
        rig.engine.tick(kFrame); // everyone has started
        if (c.before) c.before(rig, target);
        // One more frame with the actor still unarmed, so that whatever the preparation did has
        // settled before the frame that is measured.
        rig.engine.tick(kFrame);
        rig.x->inLate = c.inLate;
        rig.x->armed = true;
        // Captures by reference; the rig, object, target and row all live until the end of this
        // loop pass. After a destroying row, object and target are dead, and nothing below touches
        // them.
        rig.x->act = [&] { c.change(rig, object, target); };
        // Drops the awake, start and preparation events, leaving just the frame of the change to
        // compare.
        rig.events.clear();
        rig.engine.tick(kFrame);
        EXPECT_EQ(rig.events, split(c.frameOfChange));
        rig.events.clear();
        // The actor disarmed itself when it fired, so this frame runs without any further change.
        rig.engine.tick(kFrame);
        EXPECT_EQ(rig.events, split(c.nextFrame));
        rig.events.clear();
    }
}

// A component that was never enabled before has not started: enabling it during a frame, on
// either side of the one that enables it, gives it its start and first update the next frame.
TEST(FrameDispatch, AComponentFirstEnabledDuringAFrameStartsAndUpdatesTheNextFrame) {
    for (Side side : {Side::Early, Side::Late}) {
        SCOPED_TRACE(side == Side::Early ? "earlier" : "later");
        Rig rig;
        GameObject& owner = side == Side::Early ? *rig.early : *rig.late;
        // Joins the owner's list after the recorder already there, so "n" takes its turn right
        // after "e" or right after "l".
        EventRecorder& fresh = owner.addComponent<EventRecorder>(&rig.events, "n");
        // Done before the first tick, so "n" has woken but its start is still pending. The tick
        // below starts the others and passes over it.
        fresh.setEnabled(false);
        rig.engine.tick(kFrame);
        rig.x->armed = true;
        rig.x->act = [&] { fresh.setEnabled(true); };
        rig.events.clear();
        rig.engine.tick(kFrame);
        // The same result is expected for both sides. Even on the late side, where the turn of "n"
        // is still ahead, it gets onEnable alone, because a component takes no frame hook before
        // its start.
        EXPECT_EQ(rig.events,
                  split("e.update x.update n.onEnable l.update e.lateUpdate x.lateUpdate l.lateUpdate"));
        rig.events.clear();
        rig.engine.tick(kFrame);
        // Start comes before all updates whichever side "n" is on; after that it follows its
        // owner's place in the order. The split literals join into one string, so the space at the
        // end of the first piece is needed to keep two events apart.
        Events next = side == Side::Early
                          ? split("n.start e.update n.update x.update l.update e.lateUpdate n.lateUpdate "
                                  "x.lateUpdate l.lateUpdate")
                          : split("n.start e.update x.update l.update n.update e.lateUpdate x.lateUpdate "
                                  "l.lateUpdate n.lateUpdate");
        EXPECT_EQ(rig.events, next);
    }
}

// An object kept across loads during a frame moves to the persistent scene, whose components run
// after the active scene's: each hook still runs once that frame, wherever it was in the order.
TEST(FrameDispatch, AnObjectKeptAcrossLoadsDuringAFrameRunsEachHookOnceThatFrame) {
    struct Move {
        Side side;
        const char* frameOfChange;
        const char* nextFrame;
    };
    // The late object was already last, so its move changes nothing visible. The early one has
    // updated before the move, so it does not update again in the persistent scene's turn; its
    // lateUpdate then comes after "l", and from the next frame on both of its hooks run last.
    const Move moves[] = {
        {Side::Late, "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate",
         "e.update x.update l.update e.lateUpdate x.lateUpdate l.lateUpdate"},
        {Side::Early, "e.update x.update l.update x.lateUpdate l.lateUpdate e.lateUpdate",
         "x.update l.update e.update x.lateUpdate l.lateUpdate e.lateUpdate"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.side == Side::Early ? "earlier" : "later");
        Rig rig;
        GameObject& object = m.side == Side::Early ? *rig.early : *rig.late;
        rig.engine.tick(kFrame);
        rig.x->armed = true;
        rig.x->act = [&] { rig.engine.keepAcrossLoads(object); };
        rig.events.clear();
        rig.engine.tick(kFrame);
        EXPECT_EQ(rig.events, split(m.frameOfChange));
        // The object is moved rather than rebuilt, so the reference taken before the move is still
        // usable and now reports the persistent scene.
        EXPECT_EQ(&object.scene(), &rig.engine.persistentScene());
        rig.events.clear();
        rig.engine.tick(kFrame);
        EXPECT_EQ(rig.events, split(m.nextFrame));
    }
}

} // namespace
} // namespace strike::test
