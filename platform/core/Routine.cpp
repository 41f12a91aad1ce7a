#include "platform/core/Routine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <exception>

namespace strike {

void Routine::promise_type::unhandled_exception() {
    const char* name = slot && !slot->name.empty() ? slot->name.c_str() : "(unnamed)";
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("Routine '", name, "' ended by an exception: ", e.what());
    } catch (...) {
        Log::error("Routine '", name, "' ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineSlot* parentSlot = parent.promise().slot;
    Behaviour* owner = parentSlot->owner;
    Handle h = child;
    child = {};
    RoutineSlot& childSlot = owner->newSlot(parentSlot->name, h, parentSlot->id);
    h.promise().slot = &childSlot;
    owner->resume(childSlot);
    if (parentSlot->stopped) return true; // the child stopped us: stay suspended until reaped
    if (childSlot.done) return false;     // finished in its first step: go straight on
    parentSlot->wait = RoutineWait::Child;
    parentSlot->awaitedId = childSlot.id;
    return true;
}

RoutineHandle::RoutineHandle(Behaviour* owner, std::uint64_t id) : owner_(owner), id_(id) {}

bool RoutineHandle::running() const {
    Behaviour* b = owner_.get();
    if (!b) return false;
    RoutineSlot* s = b->findSlot(id_);
    return s && !s->done && !s->stopped;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    RoutineSlot* s = waiter.promise().slot;
    s->wait = RoutineWait::Other;
    s->awaitedId = id_;
    s->awaitedOwner = owner_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineSlot* s = h.promise().slot;
    const Clock& clock = s->owner->time();
    s->wait = RoutineWait::Time;
    s->resumeAt = clock.preciseTime() + (seconds > 0.f ? seconds : 0.f);
    s->minFrame = clock.frameCount() + 1;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    RoutineSlot* s = h.promise().slot;
    s->wait = RoutineWait::Frame;
    s->minFrame = s->owner->time().frameCount() + 1;
}

} // namespace strike
