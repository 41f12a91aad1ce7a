#include "platform/core/Routine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>

namespace strike {

namespace {

// Free blocks of coroutine frames by size class (multiples of 64 bytes up to 4 KiB), kept as a
// linked list threaded through the blocks themselves. An empty class grows by as many blocks as
// it already has, in one allocation, so a game that keeps reaching new peaks of routines
// running at once (more enemies firing together than ever before) allocates only a handful of
// times over a whole mission. Main thread only, like every routine. Sanitized builds skip the
// pool so that a frame used after its end is still caught.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;

    void* take(std::size_t size) {
        std::size_t c = sizeClass(size);
        if (c >= kClasses) return ::operator new(size);
        if (!free_[c]) grow(c);
        FreeBlock* b = free_[c];
        free_[c] = b->next;
        return b;
    }

    void give(void* frame, std::size_t size) noexcept {
        std::size_t c = sizeClass(size);
        if (c >= kClasses) {
            ::operator delete(frame);
            return;
        }
        auto* b = static_cast<FreeBlock*>(frame);
        b->next = free_[c];
        free_[c] = b;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kFirstGrowth = 8;

    // Blocks of a slab are handed back to the list, never to the system: the pool lives as long
    // as the program.
    void grow(std::size_t c) {
        const std::size_t blocks = std::max(kFirstGrowth, made_[c]);
        const std::size_t bytes = (c + 1) * kGranule;
        auto* slab = static_cast<unsigned char*>(::operator new(blocks* bytes));
        for (std::size_t i = blocks; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(slab + i * bytes);
            b->next = free_[c];
            free_[c] = b;
        }
        made_[c] += blocks;
    }
    static std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    FreeBlock* free_[kClasses] = {};
    std::size_t made_[kClasses] = {};
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

FramePool& framePool() {
    static FramePool* pool = new FramePool; // never freed: frames may end during static teardown
    return *pool;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (!kPoolFrames) return ::operator new(size);
    return framePool().take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!kPoolFrames) {
        ::operator delete(frame);
        return;
    }
    framePool().give(frame, size);
}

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
