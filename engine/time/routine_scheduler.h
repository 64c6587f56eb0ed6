#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/current.h"
#include "engine/time/routine.h"

namespace engine
{

class Component;

/// Runs timed routines. Each routine belongs to a component; waits are kept in flat lists in
/// the order they were made, so routines resume in a reproducible order. Main-thread only.
class RoutineScheduler
{
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();
    static RoutineScheduler* CurrentOrNull();

    /// Takes the routine over and runs it at once up to its first wait.
    /// The name is kept in the process's name table (NameTable).
    RoutineHandle Start(Routine routine, Component* owner, std::string_view name);
    /// Ends the routine; a routine that is executing ends at its next wait.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    const std::string& NameOf(RoutineHandle handle) const;
    std::size_t RunningCount() const { return running; }

    /// Resumes the routines waiting for the physics step (called after each physics step).
    void ResumeAfterPhysicsStep();
    /// The clocks that waits are measured against; set by the runtime at the start of each frame.
    /// Also starts a new frame for the waits: a wait made from here on (in Update, say) resumes in
    /// the routine phase of a later frame, never in this one.
    void SetClock(double gameTime, double realTime);
    /// Resumes due timers, next-frame waits and satisfied predicates (the frame's routine phase).
    void ResumeFrame();

    // Used by the awaiters.
    void WaitUntilTime(std::uint32_t slot, double seconds, bool realTime);
    void WaitNextFrame(std::uint32_t slot);
    void WaitNextPhysicsStep(std::uint32_t slot);
    void WaitForPredicate(std::uint32_t slot, std::function<bool()> predicate);

private:
    // First, so that it is the last to go.
    CurrentRegistration<RoutineScheduler> current{this};

    struct State
    {
        Routine::Handle coroutine;
        Component* owner = nullptr;
        const std::string* name = nullptr;
        std::uint32_t generation = 1;
        bool live = false;
        bool executing = false;
        bool stopRequested = false;
    };
    struct Timer
    {
        std::uint32_t slot;
        std::uint32_t generation;
        double wake;
    };
    struct Waiter
    {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct PredicateWaiter
    {
        std::uint32_t slot;
        std::uint32_t generation;
        std::function<bool()> predicate;
    };
    // Wait lists only grow between SetClock and ResumeFrame, so the waits made before this frame
    // began are the first `due` entries of each list; the routine phase resumes only those.
    struct TimerList
    {
        std::vector<Timer> entries;
        std::vector<Timer> scratch;
        double earliest = std::numeric_limits<double>::infinity();
        std::size_t due = 0;
    };

    bool IsCurrent(std::uint32_t slot, std::uint32_t generation) const
    {
        return slot < states.size() && states[slot].live && states[slot].generation == generation;
    }
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void ResumeTimers(TimerList& list, double now);
    void ResumeWaiters(std::vector<Waiter>& list, std::vector<Waiter>& scratch, std::size_t due);

    std::vector<State> states;
    std::vector<std::uint32_t> freeSlots;
    std::size_t running = 0;
    double gameNow = 0;
    double realNow = 0;
    TimerList gameTimers;
    TimerList realTimers;
    std::vector<Waiter> nextFrame;
    std::vector<Waiter> nextFrameScratch;
    std::size_t nextFrameDue = 0;
    std::vector<Waiter> physicsStep;
    std::vector<Waiter> physicsStepScratch;
    std::vector<PredicateWaiter> predicates;
    std::size_t predicatesDue = 0;
};

} // namespace engine
