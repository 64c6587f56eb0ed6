#include "engine/time/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine
{

namespace
{

RoutineScheduler*& CurrentScheduler()
{
    static RoutineScheduler* current = nullptr;
    return current;
}

const std::string EmptyName;

} // namespace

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

void WaitUntilAwaiter::await_suspend(Routine::Handle h)
{
    h.promise().scheduler->WaitForPredicate(h.promise().slot, std::move(predicate));
}

RoutineScheduler::RoutineScheduler() : previousCurrent(CurrentScheduler())
{
    CurrentScheduler() = this;
}

RoutineScheduler::~RoutineScheduler()
{
    for (std::uint32_t slot = 0; slot < states.size(); ++slot)
    {
        if (states[slot].live)
        {
            Finish(slot);
        }
    }
    CurrentScheduler() = previousCurrent;
}

RoutineScheduler& RoutineScheduler::Current()
{
    RoutineScheduler* current = CurrentScheduler();
    if (!current)
    {
        Log::Error("No routine scheduler is running: create an engine::Runtime first");
        std::abort();
    }
    return *current;
}

RoutineScheduler* RoutineScheduler::CurrentOrNull()
{
    return CurrentScheduler();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::string name)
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
    state.name = std::move(name);
    state.live = true;
    state.executing = false;
    state.stopRequested = false;
    coroutine.promise().scheduler = this;
    coroutine.promise().slot = slot;
    ++running;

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
    return !handle.IsNull() && IsCurrent(handle.slot, handle.generation) && !states[handle.slot].stopRequested;
}

const std::string& RoutineScheduler::NameOf(RoutineHandle handle) const
{
    return IsCurrent(handle.slot, handle.generation) ? states[handle.slot].name : EmptyName;
}

void RoutineScheduler::Resume(std::uint32_t slot)
{
    // The states vector may grow while the routine runs (it can start others): index, don't hold.
    states[slot].executing = true;
    const Routine::Handle coroutine = states[slot].coroutine;
    coroutine.resume();
    states[slot].executing = false;
    if (coroutine.promise().failure)
    {
        std::string what = "unknown exception";
        try
        {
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
        Log::Error("Routine '" + states[slot].name + "' on node '" +
                   (owner && owner->GetNode() ? owner->GetNode()->Name() : std::string("?")) +
                   "' ended with an exception: " + what);
        Finish(slot);
        return;
    }
    if (coroutine.done() || states[slot].stopRequested)
    {
        Finish(slot);
    }
}

void RoutineScheduler::Finish(std::uint32_t slot)
{
    State& state = states[slot];
    const RoutineHandle handle{slot, state.generation};
    const Routine::Handle coroutine = state.coroutine;
    Component* owner = state.owner;
    state.live = false;
    state.coroutine = {};
    state.owner = nullptr;
    state.name.clear();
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
    ++frame;
}

void RoutineScheduler::WaitUntilTime(std::uint32_t slot, double seconds, bool realTime)
{
    TimerList& list = realTime ? realTimers : gameTimers;
    const double wake = (realTime ? realNow : gameNow) + seconds;
    list.entries.push_back({slot, states[slot].generation, frame, wake});
    list.earliest = std::min(list.earliest, wake);
}

void RoutineScheduler::WaitNextFrame(std::uint32_t slot)
{
    nextFrame.push_back({slot, states[slot].generation, frame});
}

void RoutineScheduler::WaitNextPhysicsStep(std::uint32_t slot)
{
    physicsStep.push_back({slot, states[slot].generation, frame});
}

void RoutineScheduler::WaitForPredicate(std::uint32_t slot, std::function<bool()> predicate)
{
    predicates.push_back({slot, states[slot].generation, frame, std::move(predicate)});
}

void RoutineScheduler::ResumeTimers(TimerList& list, double now)
{
    if (list.entries.empty() || now < list.earliest)
    {
        return;
    }
    // Waits made while resuming land in `entries`; the ones scanned now are in `scratch`.
    list.scratch.clear();
    list.scratch.swap(list.entries);
    double earliest = std::numeric_limits<double>::infinity();
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < list.scratch.size(); ++i)
    {
        const Timer timer = list.scratch[i];
        if (!IsCurrent(timer.slot, timer.generation))
        {
            continue;
        }
        if (timer.wake <= now && timer.madeIn != frame)
        {
            Resume(timer.slot);
        }
        else
        {
            list.scratch[keptCount++] = timer;
            earliest = std::min(earliest, timer.wake);
        }
    }
    list.scratch.resize(keptCount);
    for (const Timer& added : list.entries)
    {
        earliest = std::min(earliest, added.wake);
    }
    // Older waits first, then the ones made during this pass: registration order is kept.
    list.scratch.insert(list.scratch.end(), list.entries.begin(), list.entries.end());
    list.entries.swap(list.scratch);
    list.scratch.clear();
    list.earliest = earliest;
}

void RoutineScheduler::ResumeWaiters(std::vector<Waiter>& list, std::vector<Waiter>& scratch, bool olderFramesOnly)
{
    if (list.empty())
    {
        return;
    }
    // As with timers: waits made while resuming land in `list`, the ones scanned now are in `scratch`.
    scratch.clear();
    scratch.swap(list);
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < scratch.size(); ++i)
    {
        const Waiter waiter = scratch[i];
        if (!IsCurrent(waiter.slot, waiter.generation))
        {
            continue;
        }
        if (!olderFramesOnly || waiter.madeIn != frame)
        {
            Resume(waiter.slot);
        }
        else
        {
            scratch[keptCount++] = waiter;
        }
    }
    scratch.resize(keptCount);
    scratch.insert(scratch.end(), list.begin(), list.end());
    list.swap(scratch);
    scratch.clear();
}

void RoutineScheduler::ResumeAfterPhysicsStep()
{
    ResumeWaiters(physicsStep, physicsStepScratch, false);
}

void RoutineScheduler::ResumeFrame()
{
    ResumeTimers(gameTimers, gameNow);
    ResumeTimers(realTimers, realNow);
    ResumeWaiters(nextFrame, nextFrameScratch, true);
    if (predicates.empty())
    {
        return;
    }
    std::vector<PredicateWaiter> current;
    current.swap(predicates);
    std::vector<PredicateWaiter> kept;
    for (PredicateWaiter& waiter : current)
    {
        if (!IsCurrent(waiter.slot, waiter.generation))
        {
            continue;
        }
        if (waiter.madeIn != frame && waiter.predicate())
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
