/*
 * Switches components on and off and ties routines to the component that started them. The enabled
 * flag can change at any time before destruction, but callbacks follow only on an awake component
 * whose node is active. Routines run in the current RoutineScheduler, while the component keeps
 * their handles.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/time/routine_scheduler.h"

namespace engine
{

Component::~Component() = default;

void Component::SetEnabled(bool value)
{
    if (enabled == value || IsDestroyed())
    {
        return;
    }
    enabled = value;
    // The new flag is kept, but OnEnable and OnDisable are not called from here while the
    // component is not awake or its node is inactive.
    if (!node || !node->activeInHierarchy || !awoken)
    {
        return;
    }
    if (value)
    {
        OnEnable();
        node->scene->QueueStart(this);
    }
    else
    {
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return enabled && !IsDestroyed() && node && node->activeInHierarchy;
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name)
{
    if (IsDestroyed() || !node || !node->activeInHierarchy)
    {
        Log::Error("Routine '" + std::string(name) + "' could not be started: node '" + (node ? node->Name() : std::string("?")) +
                   "' is inactive or destroyed");
        return {};
    }
    return RoutineScheduler::Current().Start(std::move(routine), this, name);
}

void Component::StopRoutine(RoutineHandle handle)
{
    if (RoutineScheduler* scheduler = RoutineScheduler::CurrentOrNull())
    {
        scheduler->Stop(handle);
    }
}

void Component::StopRoutine(std::string_view name)
{
    RoutineScheduler* scheduler = RoutineScheduler::CurrentOrNull();
    if (!scheduler)
    {
        return;
    }
    // The loop walks a copy, so it stays valid if stopping a routine changes the list.
    const auto snapshot = routines;
    for (RoutineHandle handle : snapshot)
    {
        if (scheduler->NameOf(handle) == name)
        {
            scheduler->Stop(handle);
        }
    }
}

void Component::StopAllRoutines()
{
    if (routines.empty())
    {
        return;
    }
    RoutineScheduler* scheduler = RoutineScheduler::CurrentOrNull();
    decltype(routines) snapshot;
    // Emptying the list first makes RunningRoutineCount read 0 before the first Stop, and leaves
    // it empty even without a scheduler.
    snapshot.swap(routines);
    if (!scheduler)
    {
        return;
    }
    for (RoutineHandle handle : snapshot)
    {
        scheduler->Stop(handle);
    }
}

} // namespace engine
