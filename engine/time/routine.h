#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/object_pool.h"

namespace engine
{

class RoutineScheduler;

/// Identifies a started routine. Null (and not running) by default; stays valid to test after
/// the routine has ended.
struct RoutineHandle
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    /// Whether the routine is still running (waiting or executing).
    bool IsRunning() const;
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// A timed routine: a C++20 coroutine returning Routine, started with Component::StartRoutine.
/// Inside it, `co_await Wait(s)`, `WaitReal(s)`, `NextFrame()`, `NextPhysicsStep()`,
/// `WaitUntil(predicate)` or a RoutineHandle (waits until that routine has ended).
class Routine
{
public:
    struct promise_type
    {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // A routine's frame lives in the object pool: the routines a scene starts again reuse the frames of the
        // ones that ended.
        static void* operator new(std::size_t size) { return ObjectPool::Take(size); }
        static void operator delete(void* frame, std::size_t size) { ObjectPool::Give(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset()
    {
        if (handle)
        {
            handle.destroy();
            handle = {};
        }
    }

    Handle handle;
};

/// Waits `seconds` of game time (stops while the time scale is 0). At least until the next frame.
struct WaitAwaiter
{
    double seconds;
    bool realTime;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds)
{
    return {seconds, false};
}

/// Waits `seconds` of real time (goes on while the time scale is 0).
inline WaitAwaiter WaitReal(double seconds)
{
    return {seconds, true};
}

/// Resumes in the next frame's routine phase.
struct NextFrameAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter NextFrame()
{
    return {};
}

/// Resumes right after the next physics step.
struct NextPhysicsStepAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline NextPhysicsStepAwaiter NextPhysicsStep()
{
    return {};
}

/// Resumes in the first frame's routine phase (from the next frame on) in which predicate is true.
struct WaitUntilAwaiter
{
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate)
{
    return {std::move(predicate)};
}

/// `co_await handle` waits until that routine has ended.
inline WaitUntilAwaiter operator co_await(RoutineHandle handle)
{
    return {[handle] { return !handle.IsRunning(); }};
}

} // namespace engine
