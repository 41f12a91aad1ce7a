/*
 * Runs a component's coroutines and timed calls from one per-frame tick. A started routine runs at
 * once up to its first wait; from then on tickScheduled resumes it when due says the wait is over,
 * and a finishing child wakes its waiting parent directly. Stopping and cancelling only set flags,
 * because the caller may itself be inside the routine or call concerned; the tick sweeps flagged
 * entries once its loops are over. Registration with the engine waits until routines or
 * invocations are first needed.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace strike {

namespace {
// Float frame times accumulate rounding; a wait that lands within this of its target is due.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Behaviour::~Behaviour() {
    // The engine's list holds a plain pointer to this behaviour, so it must leave before its
    // memory goes.
    if (scheduled_ && scheduler_) scheduler_->unschedule(*this);
    for (auto& slot : routines_)
        if (slot->handle) slot->handle.destroy();
}

void Behaviour::scheduleWithEngine() {
    if (scheduled_) return;
    scheduled_ = true;
    scheduler_ = &engine();
    scheduler_->schedule(*this);
    // A few spare slots up front: loops that stop and restart a routine within one frame then
    // never allocate one, even at their busiest moment.
    makeRoutineRoom(kInitialSpareSlots, kInitialSpareSlots * 2);
}

void Behaviour::reserveRoutines(std::size_t count) {
    scheduleWithEngine();
    makeRoutineRoom(count, count);
}

// Routines and spare slots count together: with none of either, slots 4 and capacity 8 create four
// spares and room for eight in both lists. Existing room is never reduced.
void Behaviour::makeRoutineRoom(std::size_t slots, std::size_t capacity) {
    if (routines_.capacity() < capacity) routines_.reserve(capacity);
    if (spareSlots_.capacity() < capacity) spareSlots_.reserve(capacity);
    while (routines_.size() + spareSlots_.size() < slots)
        spareSlots_.push_back(std::make_unique<RoutineSlot>());
}

// Ids start at 1 and are not reused, so parentId 0 can mean no parent and an old id cannot match a
// recycled slot. The returned reference outlasts growth of routines_, which moves the pointers and
// not the slots.
RoutineSlot& Behaviour::newSlot(std::string name, std::coroutine_handle<> handle, std::uint64_t parentId) {
    std::unique_ptr<RoutineSlot> slot;
    if (!spareSlots_.empty()) {
        slot = std::move(spareSlots_.back());
        spareSlots_.pop_back();
        *slot = RoutineSlot{};
    } else {
        slot = std::make_unique<RoutineSlot>();
    }
    slot->id = nextRoutineId_++;
    slot->name = std::move(name);
    slot->owner = this;
    slot->handle = handle;
    slot->parentId = parentId;
    RoutineSlot& ref = *slot;
    routines_.push_back(std::move(slot));
    return ref;
}

RoutineSlot* Behaviour::findSlot(std::uint64_t id) const {
    for (const auto& s : routines_)
        if (s->id == id) return s.get();
    return nullptr;
}

RoutineHandle Behaviour::startRoutine(std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!scene().live() || !gameObject().activeInHierarchy()) {
        Log::warning("startRoutine: '", name, "' not started because '", gameObject().name(),
                     "' is inactive");
        // release gave up ownership, so the refused frame must be destroyed here or it would leak.
        h.destroy();
        return {};
    }
    scheduleWithEngine();
    RoutineSlot& slot = newSlot(std::move(name), h, 0);
    h.promise().slot = &slot;
    resume(slot);
    return RoutineHandle(this, slot.id);
}

void Behaviour::resume(RoutineSlot& slot) {
    slot.running = true;
    // Cleared before the body runs, since the next wait is recorded during the resume; clearing it
    // afterwards would erase that.
    slot.wait = RoutineWait::None;
    slot.handle.resume();
    slot.running = false;
    if (!slot.handle.done()) return;
    slot.done = true;
    reapPending_ = true;
    if (slot.parentId == 0) return;
    RoutineSlot* parent = findSlot(slot.parentId);
    // A parent that is still running must not be resumed again. One waiting on this child
    // continues within the same frame, and its own end can wake its parent in turn.
    if (parent && !parent->stopped && !parent->running && parent->wait == RoutineWait::Child &&
        parent->awaitedId == slot.id)
        resume(*parent);
}

// Descendants stop too: if slot 5 is the parent of 7 and 7 of 9, stopping 5 flags all three. A
// parent is not stopped with its child; due ends its wait instead.
void Behaviour::markStopped(RoutineSlot& slot) {
    if (slot.stopped) return;
    slot.stopped = true;
    reapPending_ = true;
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->parentId == slot.id) markStopped(*routines_[i]);
}

void Behaviour::stopRoutines(std::string_view name) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->name == name) markStopped(*routines_[i]);
}

// Each behaviour numbers its routines from 1, so the handle has to come from this one.
void Behaviour::stopRoutine(const RoutineHandle& handle) {
    if (RoutineSlot* s = findSlot(handle.id())) markStopped(*s);
}

void Behaviour::stopAllRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        markStopped(*routines_[i]);
}

bool Behaviour::isRoutineRunning(std::string_view name) const {
    for (const auto& s : routines_)
        if (s->name == name && !s->done && !s->stopped) return true;
    return false;
}

std::size_t Behaviour::runningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return !s->done && !s->stopped; }));
}

inline bool Behaviour::due(const RoutineSlot& slot, const Clock& clock) const {
    switch (slot.wait) {
    case RoutineWait::Time:
        // minFrame can hold back a wait whose time is already reached. At 0.9999995 a target of
        // 1.0 is due, since adding 1e-6 passes it; at 0.9999 it is not.
        return clock.frameCount() >= slot.minFrame && clock.preciseTime() + kTimeEpsilon >= slot.resumeAt;
    case RoutineWait::Frame:
        // Counts frames alone, so it passes even while the time scale is 0.
        return clock.frameCount() >= slot.minFrame;
    case RoutineWait::Child: {
        const RoutineSlot* child = findSlot(slot.awaitedId);
        return !child || child->done || child->stopped;
    }
    case RoutineWait::Other: {
        // A behaviour that is gone ends the wait just as a finished routine does.
        const Behaviour* owner = slot.awaitedOwner.get();
        const RoutineSlot* other = owner ? owner->findSlot(slot.awaitedId) : nullptr;
        return !other || other->done || other->stopped;
    }
    case RoutineWait::None:
        return false;
    }
    return false;
}

void Behaviour::reapRoutines() {
    if (!reapPending_) return;
    // Cleared first because the loop sets it again for a flagged routine that is still running,
    // which the next tick then retries.
    reapPending_ = false;
    auto finished = [](const std::unique_ptr<RoutineSlot>& s) {
        return (s->done || s->stopped) && !s->running;
    };
    for (auto& s : routines_) {
        if ((s->done || s->stopped) && s->running) reapPending_ = true; // freed once it returns
        if (finished(s) && s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
    // Compact in place, keeping the running ones in order; finished slots go to the spares.
    if (spareSlots_.capacity() < routines_.size()) spareSlots_.reserve(routines_.size() * 2);
    // With A finished, B running, C finished and D running, B moves to place 0 and D to 1, and
    // resize drops the emptied tail. Before the first finished slot an entry is moved onto itself,
    // which unique_ptr allows.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (finished(routines_[i]))
            spareSlots_.push_back(std::move(routines_[i]));
        else
            routines_[kept++] = std::move(routines_[i]);
    }
    routines_.resize(kept);
}

void Behaviour::tickScheduled() {
    const Clock& clock = scheduler_->clock(); // the engine calling: the one it was scheduled with
    // Indexed, as a resumed routine may start others and make the vector reallocate; those are
    // reached in this same pass.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = *routines_[i];
        if (!s.stopped && !s.done && !s.running && due(s, clock)) resume(s);
    }
    // Most behaviours never invoke: their frame has nothing to sweep.
    for (std::size_t i = 0; invoking_ && i < invocations_.size(); ++i) {
        Invocation& inv = invocations_[i];
        if (inv.cancelled || clock.frameCount() < inv.minFrame || clock.preciseTime() + kTimeEpsilon < inv.at)
            continue;
        if (inv.interval < 0.0) {
            // Flagged before the call, so isInvoking already says no inside it and the same name
            // can be queued afresh.
            inv.cancelled = true;
        } else {
            // Stepping from the planned time avoids drift: due at 1.0, fired at 1.02, interval 0.5
            // gives 1.5. After a long frame the missed calls catch up one per frame, because
            // minFrame allows no more.
            inv.at += inv.interval;
            inv.minFrame = clock.frameCount() + 1;
        }
        // The deque keeps `inv` in place even if the call adds invocations.
        if (inv.fn)
            inv.fn();
        else
            callOperation(inv.name);
    }
    // Both loops are over, so slots can be moved and invocations erased without upsetting an index
    // or a reference in use.
    reapRoutines();
    if (invoking_) {
        std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
        invoking_ = !invocations_.empty();
    }
}

void Behaviour::addInvocation(std::string name, float delay, float interval, std::function<void()> fn) {
    scheduleWithEngine();
    const Clock& clock = engine().clock();
    Invocation inv;
    inv.name = std::move(name);
    inv.fn = std::move(fn);
    inv.at = clock.preciseTime() + (delay > 0.f ? delay : 0.f);
    inv.interval = interval;
    // Even a zero delay waits for the next frame: added in frame 10, it fires in 11 at the
    // earliest. A call that queues itself therefore cannot run endlessly in one tick.
    inv.minFrame = clock.frameCount() + 1;
    invocations_.push_back(std::move(inv));
    invoking_ = true;
}

void Behaviour::invoke(std::string name, float delaySeconds) {
    addInvocation(std::move(name), delaySeconds, -1.f, nullptr);
}
void Behaviour::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    addInvocation(std::move(name), delaySeconds, -1.f, std::move(fn));
}
// Zero or less becomes 0, a call every frame, since a negative interval would mean once.
void Behaviour::invokeRepeating(std::string name, float delaySeconds, float repeatSeconds) {
    addInvocation(std::move(name), delaySeconds, repeatSeconds > 0.f ? repeatSeconds : 0.f, nullptr);
}
void Behaviour::invokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
    addInvocation(std::move(name), delaySeconds, repeatSeconds > 0.f ? repeatSeconds : 0.f, std::move(fn));
}

// A repeating call may cancel itself from inside, as its entry stays until the tick's sweep.
void Behaviour::cancelInvoke(std::string_view name) {
    for (auto& inv : invocations_)
        if (inv.name == name) inv.cancelled = true;
}

void Behaviour::cancelInvoke() {
    for (auto& inv : invocations_)
        inv.cancelled = true;
}

bool Behaviour::isInvoking(std::string_view name) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& i) { return !i.cancelled && i.name == name; });
}

// Replacing in place keeps names unique, so lookups can stop at the first match.
void Behaviour::defineOperation(std::string name, Operation op) {
    for (auto& [n, existing] : operations_)
        if (n == name) {
            existing = std::move(op);
            return;
        }
    operations_.emplace_back(std::move(name), std::move(op));
}

bool Behaviour::hasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(),
                       [&](const auto& p) { return p.first == name; });
}

bool Behaviour::callOperation(std::string_view name) {
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (operations_[i].first == name) {
            Operation op = operations_[i].second; // the call may redefine operations
            op(*this);
            return true;
        }
    Log::error("callOperation: '", gameObject().name(), "' has no operation '", name, "'");
    return false;
}

} // namespace strike
