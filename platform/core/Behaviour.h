#pragma once
// Behaviour: a component with waiting routines, timed invocations and named operations.
// Named operations let content (scene triggers, timers) call game code by name.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class Behaviour : public Component {
public:
    Behaviour() = default;
    // Copies the named operations; routines and invocations belong to the original.
    Behaviour(const Behaviour& other) : Component(other), operations_(other.operations_) {}
    ~Behaviour() override;

    // --- waiting routines ---
    RoutineHandle startRoutine(std::string name, Routine routine);
    RoutineHandle startRoutine(Routine routine) { return startRoutine(std::string(), std::move(routine)); }
    void stopRoutines(std::string_view name);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;
    std::size_t runningRoutineCount() const;

    // --- timed invocations of named operations (scaled clock; run while inactive) ---
    void invoke(std::string name, float delaySeconds);
    void invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void invokeRepeating(std::string name, float delaySeconds, float repeatSeconds);
    void invokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // --- named operations ---
    using Operation = std::function<void(Behaviour&)>;
    void defineOperation(std::string name, Operation op);
    template <class T> void defineOperation(std::string name, void (T::*fn)()) {
        defineOperation(std::move(name), [fn](Behaviour& self) { (static_cast<T&>(self).*fn)(); });
    }
    bool hasOperation(std::string_view name) const;
    // Calls the operation; logs and returns false when there is none by that name.
    bool callOperation(std::string_view name);

    // Engine use: resumes due routines and fires due invocations, then frees finished ones.
    void tickScheduled();

protected:
    void onDeactivated() override { stopAllRoutines(); }
    // Makes room for `count` routines running at once, so reaching that many later allocates
    // nothing (a behaviour with many loops calls it as it is enabled).
    void reserveRoutines(std::size_t count);

private:
    friend class Routine;
    friend class RoutineHandle;
    friend struct WaitSeconds;

    struct Invocation {
        std::string name;
        std::function<void()> fn;
        double at = 0.0;
        double interval = -1.0; // < 0: once
        std::uint64_t minFrame = 0;
        bool cancelled = false;
    };

    RoutineSlot& newSlot(std::string name, std::coroutine_handle<> handle, std::uint64_t parentId);
    RoutineSlot* findSlot(std::uint64_t id) const;
    void resume(RoutineSlot& slot);
    void markStopped(RoutineSlot& slot);
    void reapRoutines();
    void addInvocation(std::string name, float delay, float interval, std::function<void()> fn);
    void scheduleWithEngine();
    // Slot objects for `slots` routines at once, and list capacity for `capacity`.
    void makeRoutineRoom(std::size_t slots, std::size_t capacity);
    // Inline, in Behaviour.cpp beside its one caller: asked of every waiting routine each frame.
    inline bool due(const RoutineSlot& slot, const Clock& clock) const;

    // All a frame's tickScheduled reads of the behaviour itself shares one cache line with the
    // component's last fields: the flags (first, in the room the component leaves at its end),
    // the routines and the engine that runs them.
    bool reapPending_ = false; // a routine finished or was stopped since the last reap
    bool invoking_ = false;    // invocations_ holds any (cancelled ones until they are swept)
    bool scheduled_ = false;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    friend class Engine;
    Engine* scheduler_ = nullptr;

    std::deque<Invocation> invocations_;
    std::vector<std::pair<std::string, Operation>> operations_;
    std::vector<std::unique_ptr<RoutineSlot>> spareSlots_; // finished slots, reused by newSlot
    static constexpr std::size_t kInitialSpareSlots = 4;
    std::uint64_t nextRoutineId_ = 1;
    std::size_t scheduleIndex_ = 0;
};

} // namespace strike
