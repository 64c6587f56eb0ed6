/*
 * Runs coroutines in reusable slots, each resumed until its next suspension, where the awaiter
 * files the slot and its generation in a wait list. SetClock must come before ResumeFrame in each
 * frame: it sets the times and marks which waits are old enough to be served. Physics waits have
 * their own list and pass. Ending a routine does not search these lists; Finish raises the slot's
 * generation, and a later pass drops the entries that no longer match. Resumed code may start or
 * stop other routines, so the passes work on swapped-out lists.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/name_table.h"
#include "engine/core/node.h"

namespace engine
{

// A handle does not know its scheduler, so it is tested against the current one; without one,
// nothing counts as running.
bool RoutineHandle::IsRunning() const
{
    const RoutineScheduler* scheduler = RoutineScheduler::CurrentOrNull();
    return scheduler && scheduler->IsRunning(*this);
}

void WaitAwaiter::await_suspend(Routine::Handle h) const
{
    h.promise().scheduler->WaitUntilTime(h.promise().slot, seconds, realTime);
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) const
{
    h.promise().scheduler->WaitNextFrame(h.promise().slot);
}

void NextPhysicsStepAwaiter::await_suspend(Routine::Handle h) const
{
    h.promise().scheduler->WaitNextPhysicsStep(h.promise().slot);
}

// The predicate is moved into the scheduler's list, so the awaiter is spent afterwards. Awaiting a
// RoutineHandle also ends up here.
void WaitUntilAwaiter::await_suspend(Routine::Handle h)
{
    h.promise().scheduler->WaitForPredicate(h.promise().slot, std::move(predicate));
}

RoutineScheduler::RoutineScheduler() = default;

// Finish edits the owner's list, so an owner still recorded in a live slot must not have been
// freed yet.
RoutineScheduler::~RoutineScheduler()
{
    for (std::uint32_t slot = 0; slot < states.size(); ++slot)
    {
        if (states[slot].live)
        {
            Finish(slot);
        }
    }
}

RoutineScheduler& RoutineScheduler::Current()
{
    return CurrentRegistration<RoutineScheduler>::Require();
}

RoutineScheduler* RoutineScheduler::CurrentOrNull()
{
    return CurrentRegistration<RoutineScheduler>::Get();
}

// Runs the routine up to its first suspension before returning, so the handle returned may already
// have ended. An empty Routine gives a null handle.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::string_view name)
{
    Routine::Handle coroutine = routine.Release();
    if (!coroutine)
    {
        return {};
    }
    std::uint32_t slot;
    if (!freeSlots.empty())
    {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    else
    {
        slot = std::uint32_t(states.size());
        states.emplace_back();
    }
    State& state = states[slot];
    state.coroutine = coroutine;
    state.owner = owner;
    state.name = &NameTable::Intern(name);
    state.live = true;
    state.executing = false;
    state.stopRequested = false;
    // Must be set before the first Resume, as the awaiters find their scheduler and slot through
    // the promise.
    coroutine.promise().scheduler = this;
    coroutine.promise().slot = slot;
    ++running;

    // Taken before Resume, which may grow `states` and leave `state` dangling, or finish the
    // routine and raise the generation.
    const RoutineHandle handle{slot, state.generation};
    if (owner)
    {
        owner->routines.push_back(handle);
    }
    Resume(slot);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!IsRunning(handle))
    {
        return;
    }
    State& state = states[handle.slot];
    // A coroutine may only be destroyed while suspended, so an executing one is just marked and
    // Resume finishes it. This covers a routine that stops itself, and one stopped by a routine it
    // has just started.
    if (state.executing)
    {
        // It ends when it next suspends. Let go of the owner now: the owner may be freed before that
        // (a routine that reloads the scene at once frees its own component).
        state.stopRequested = true;
        if (state.owner)
        {
            std::erase(state.owner->routines, handle);
            state.owner = nullptr;
        }
    }
    else
    {
        Finish(handle.slot);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    // A stop request counts as ended at once, although the frame lives on until the routine next
    // suspends.
    return !handle.IsNull() && IsCurrent(handle.slot, handle.generation) && !states[handle.slot].stopRequested;
}

const std::string& RoutineScheduler::NameOf(RoutineHandle handle) const
{
    return IsCurrent(handle.slot, handle.generation) ? *states[handle.slot].name : NameTable::Intern({});
}

void RoutineScheduler::Resume(std::uint32_t slot)
{
    // The states vector may grow while the routine runs (it can start others): index, don't hold.
    states[slot].executing = true;
    const Routine::Handle coroutine = states[slot].coroutine;
    // The slot cannot be reused during this call, since Stop only marks an executing routine. The
    // frame also survives the end of the body, because the final suspend always suspends, so the
    // promise can be read below.
    coroutine.resume();
    states[slot].executing = false;
    if (coroutine.promise().failure)
    {
        std::string what = "unknown exception";
        try
        {
            // Rethrown only to read its message; anything not derived from `std::exception` keeps
            // the default text.
            std::rethrow_exception(coroutine.promise().failure);
        }
        catch (const std::exception& e)
        {
            what = e.what();
        }
        catch (...)
        {
        }
        const Component* owner = states[slot].owner;
        Log::Error("Routine '" + *states[slot].name + "' on node '" +
                   (owner && owner->GetNode() ? owner->GetNode()->Name() : std::string("?")) +
                   "' ended with an exception: " + what);
        Finish(slot);
        return;
    }
    // If neither holds, the routine has filed a wait and a later pass resumes it. A wait filed
    // after a stop request goes stale through Finish.
    if (coroutine.done() || states[slot].stopRequested)
    {
        Finish(slot);
    }
}

void RoutineScheduler::Finish(std::uint32_t slot)
{
    State& state = states[slot];
    // Everything needed later is copied out first: once the slot is free, code run by the frame's
    // destructors may reuse it or move `states`.
    const RoutineHandle handle{slot, state.generation};
    const Routine::Handle coroutine = state.coroutine;
    Component* owner = state.owner;
    state.live = false;
    state.coroutine = {};
    state.owner = nullptr;
    state.name = &NameTable::Intern({});
    // Generation 0 marks the null handle, so a counter that wraps goes on at 1.
    if (++state.generation == 0)
    {
        state.generation = 1;
    }
    freeSlots.push_back(slot);
    --running;
    if (owner)
    {
        std::erase(owner->routines, handle);
    }
    // Last: the frame's destructors may run code that starts or stops routines.
    coroutine.destroy();
}

void RoutineScheduler::SetClock(double gameTime, double realTime)
{
    gameNow = gameTime;
    realNow = realTime;
    // Waits filed after this point lie beyond the counts and are left for the next frame. With 3
    // timers here, one added later has index 3 and is kept even if its time has come, which is why
    // `Wait(0)` does not resume in the same frame.
    gameTimers.due = gameTimers.entries.size();
    realTimers.due = realTimers.entries.size();
    nextFrameDue = nextFrame.size();
    predicatesDue = predicates.size();
}

void RoutineScheduler::WaitUntilTime(std::uint32_t slot, double seconds, bool realTime)
{
    TimerList& list = realTime ? realTimers : gameTimers;
    // Counted from the time given to the last SetClock: 0.5 seconds at 10.0 wakes at 10.5.
    const double wake = (realTime ? realNow : gameNow) + seconds;
    list.entries.push_back({slot, states[slot].generation, wake});
    list.earliest = std::min(list.earliest, wake);
}

void RoutineScheduler::WaitNextFrame(std::uint32_t slot)
{
    nextFrame.push_back({slot, states[slot].generation});
}

void RoutineScheduler::WaitNextPhysicsStep(std::uint32_t slot)
{
    physicsStep.push_back({slot, states[slot].generation});
}

void RoutineScheduler::WaitForPredicate(std::uint32_t slot, std::function<bool()> predicate)
{
    predicates.push_back({slot, states[slot].generation, std::move(predicate)});
}

void RoutineScheduler::ResumeTimers(TimerList& list, double now)
{
    const std::size_t due = std::exchange(list.due, 0);
    // `earliest` is never later than any wake time in the list, so an early `now` skips the whole
    // scan. A stopped routine's timer can only make the scan happen sooner than needed.
    if (due == 0 || now < list.earliest)
    {
        return;
    }
    // Waits made while resuming land in `entries` (WaitUntilTime keeps `earliest` for them); the
    // ones scanned now are in `scratch`.
    list.scratch.clear();
    list.scratch.swap(list.entries);
    list.earliest = std::numeric_limits<double>::infinity();
    double earliestKept = std::numeric_limits<double>::infinity();
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < list.scratch.size(); ++i)
    {
        const Timer timer = list.scratch[i];
        // Checked just before each resume, because a routine resumed earlier in this pass may have
        // stopped this one.
        if (!IsCurrent(timer.slot, timer.generation))
        {
            continue;
        }
        if (i < due && timer.wake <= now)
        {
            Resume(timer.slot);
        }
        else
        {
            // Compacts in place; the write index never passes `i`. With wakes 1, 5, 2 and `now` 2,
            // the first and third resume and 5 moves to the front.
            list.scratch[keptCount++] = timer;
            earliestKept = std::min(earliestKept, timer.wake);
        }
    }
    list.earliest = std::min(list.earliest, earliestKept);
    if (keptCount > 0)
    {
        // Older waits first, then the ones made during this pass: registration order is kept.
        list.scratch.resize(keptCount);
        list.scratch.insert(list.scratch.end(), list.entries.begin(), list.entries.end());
        list.entries.swap(list.scratch);
    }
    list.scratch.clear();
}

// Resumes the first `due` entries, so `due` must not exceed the list's size. With A, B, C and
// `due` 2, where A waits again, A and B resume and the list becomes C, A.
void RoutineScheduler::ResumeWaiters(std::vector<Waiter>& list, std::vector<Waiter>& scratch, std::size_t due)
{
    if (due == 0)
    {
        return;
    }
    // As with timers: waits made while resuming land in `list`, the ones scanned now are in `scratch`
    // (which nothing else touches meanwhile).
    scratch.clear();
    scratch.swap(list);
    const Waiter* waiters = scratch.data();
    for (std::size_t i = 0; i < due; ++i)
    {
        if (IsCurrent(waiters[i].slot, waiters[i].generation))
        {
            Resume(waiters[i].slot);
        }
    }
    if (due < scratch.size())
    {
        // The ones made in this frame wait for the next, ahead of those made during this pass.
        scratch.erase(scratch.begin(), scratch.begin() + std::ptrdiff_t(due));
        scratch.insert(scratch.end(), list.begin(), list.end());
        list.swap(scratch);
    }
    scratch.clear();
}

void RoutineScheduler::ResumeAfterPhysicsStep()
{
    // Takes every wait filed so far, even from this same frame; one filed during the pass is left
    // for the next step.
    ResumeWaiters(physicsStep, physicsStepScratch, physicsStep.size());
}

void RoutineScheduler::ResumeFrame()
{
    ResumeTimers(gameTimers, gameNow);
    ResumeTimers(realTimers, realNow);
    // Taking the count resets it, so a second ResumeFrame without a SetClock between them resumes
    // nothing.
    ResumeWaiters(nextFrame, nextFrameScratch, std::exchange(nextFrameDue, 0));
    const std::size_t due = std::exchange(predicatesDue, 0);
    if (due == 0)
    {
        return;
    }
    std::vector<PredicateWaiter> current;
    // Moved out because a predicate or a resumed routine may add to `predicates`, which would
    // invalidate the reference held in the loop.
    current.swap(predicates);
    std::vector<PredicateWaiter> kept;
    for (std::size_t i = 0; i < current.size(); ++i)
    {
        PredicateWaiter& waiter = current[i];
        if (!IsCurrent(waiter.slot, waiter.generation))
        {
            continue;
        }
        // The index is tested first, so a predicate filed since SetClock is kept without being
        // called.
        if (i < due && waiter.predicate())
        {
            Resume(waiter.slot);
        }
        else
        {
            kept.push_back(std::move(waiter));
        }
    }
    for (PredicateWaiter& added : predicates)
    {
        kept.push_back(std::move(added));
    }
    predicates.swap(kept);
}

} // namespace engine
