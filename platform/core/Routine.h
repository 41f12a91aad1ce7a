#pragma once
// Routine: a waiting routine, written as a C++20 coroutine and owned by a Behaviour.
//
//   Routine Patrol() {
//       for (;;) {
//           step();
//           co_await wait(0.3f);   // scaled seconds; never resumes in the same frame
//       }
//   }
//   startRoutine("Patrol", Patrol());
//
// Starting a routine runs its first step at once. `co_await nextFrame()` resumes next frame;
// `co_await OtherRoutine()` runs another routine as a child and resumes when it ends;
// `co_await handle` waits for an already started routine. Routines end when stopped by name,
// when all are stopped, when the owner's object is deactivated and when the owner is destroyed.

#include "platform/core/Ref.h"

#include <coroutine>
#include <cstdint>
#include <string>

namespace strike {

class Behaviour;

enum class RoutineWait { None, Time, Frame, Child, Other };

// Bookkeeping for one running routine; owned by its Behaviour.
struct RoutineSlot {
    // What the scheduler reads every frame comes first, in the first cache line.
    RoutineWait wait = RoutineWait::None;
    bool running = false;
    bool stopped = false;
    bool done = false;
    std::uint64_t minFrame = 0;
    double resumeAt = 0.0;
    std::uint64_t id = 0;
    std::uint64_t awaitedId = 0; // Child / Other: the routine waited for
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    std::uint64_t parentId = 0;  // set for a routine awaited as a child
    Ref<Behaviour> awaitedOwner; // Other: the behaviour owning the awaited routine
    std::string name;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineSlot* slot = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from a pool of recycled blocks, so loops that start a routine
        // every few frames (bursts, turns) do not allocate once they run.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to its new owner.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a Routine runs it as a child of the awaiting routine.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started routine, as returned by startRoutine. Awaiting it waits until that routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Behaviour* owner, std::uint64_t id);
    bool running() const;
    std::uint64_t id() const { return id_; }

    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}

private:
    Ref<Behaviour> owner_;
    std::uint64_t id_ = 0;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume in the first frame whose scaled clock has passed `seconds` from now (never this frame).
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
inline WaitNextFrame nextFrame() { return {}; }

} // namespace strike
