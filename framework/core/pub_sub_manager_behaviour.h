#pragma once

#include <cstdint>
#include <map>
#include <typeindex>

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_name.h"

namespace vantrel
{

/// The event bus's behaviour: the waitable events. A routine waits on the handle returned by
/// RegisterListener<T>() and is released once T has been published with PublishEvent<T>().
class PubSubManagerBehaviour : public engine::Component
{
public:
    /// Counts one more waiter for T and starts its waiting routine on this behaviour.
    template <typename T>
    engine::RoutineHandle RegisterListener()
    {
        return RegisterListener(std::type_index(typeid(T)), engine::ShortTypeName<T>());
    }

    /// Releases every routine waiting on T at its next check; nothing when no one ever waited on T.
    template <typename T>
    void PublishEvent()
    {
        PublishEvent(std::type_index(typeid(T)));
    }

    engine::RoutineHandle RegisterListener(std::type_index type, const std::string& typeName);
    void PublishEvent(std::type_index type);
    /// The waiter count of a type, or -1 when it has no entry (tests).
    std::int32_t CounterOf(std::type_index type) const;

private:
    engine::Routine WaitForEvent(std::type_index type);

    std::map<std::type_index, std::int32_t> events;
};

} // namespace vantrel
