/*
 * Lets routines wait for an event through a counter per type: registering raises it, publishing
 * zeroes it, and each waiting routine polls it once a frame.
 */
#include "framework/core/pub_sub_manager_behaviour.h"

namespace vantrel
{

engine::RoutineHandle PubSubManagerBehaviour::RegisterListener(std::type_index type, const std::string& typeName)
{
    ++events[type];
    return StartRoutine(WaitForEvent(type), "WaitForEvent " + typeName);
}

void PubSubManagerBehaviour::PublishEvent(std::type_index type)
{
    if (const auto it = events.find(type); it != events.end())
    {
        // Zeroed, not decremented: after three registrations one publish takes 3 to 0 and releases
        // all three.
        it->second = 0;
    }
}

std::int32_t PubSubManagerBehaviour::CounterOf(std::type_index type) const
{
    const auto it = events.find(type);
    return it == events.end() ? -1 : it->second;
}

engine::Routine PubSubManagerBehaviour::WaitForEvent(std::type_index type)
{
    while (true)
    {
        const auto it = events.find(type);
        if (it != events.end() && it->second <= 0)
        {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

} // namespace vantrel
