#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/multicast.h"
#include "engine/core/object_pool.h"
#include "engine/core/pool_allocator.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "framework/core/pub_sub_manager_behaviour.h"

namespace vantrel
{

/// A handler that receives the published record.
template <typename T>
using ParameterizedAction = engine::Delegate<void(const T&)>;

/// The typed event bus. Publishing a record calls the parameterized listeners of exactly its type
/// with it, then the parameterless ones. Map entries exist only while their list is not empty.
/// Scene components unregister their handlers when destroyed. Main-thread use only. The entries live in the object
/// pool: the components of a scene built again register into the memory the last scene's let go of.
class PubSubManager
{
public:
    using Action = engine::Delegate<void()>;

    /// Launch initializer: creates the bus behaviour.
    static void Initialize();

    /// Appends the handler to T's list; registering a handler twice makes it run twice.
    template <typename T>
    static void RegisterListener(Action handler)
    {
        NonParameterized()[typeid(T)].Add(std::move(handler));
    }
    template <typename T>
    static void RegisterListener(ParameterizedAction<T> handler)
    {
        auto& slot = Parameterized()[typeid(T)];
        if (!slot)
        {
            slot = std::make_unique<List<T>>();
        }
        static_cast<List<T>&>(*slot).handlers.Add(std::move(handler));
    }

    /// Removes the last equal handler from T's list; drops the entry once the list is empty.
    /// Unregistering what is not registered does nothing.
    template <typename T>
    static void UnregisterListener(const Action& handler)
    {
        auto& map = NonParameterized();
        const auto it = map.find(typeid(T));
        if (it == map.end())
        {
            return;
        }
        it->second.Remove(handler);
        if (it->second.Empty())
        {
            map.erase(it);
        }
    }
    template <typename T>
    static void UnregisterListener(const ParameterizedAction<T>& handler)
    {
        auto& map = Parameterized();
        const auto it = map.find(typeid(T));
        if (it == map.end())
        {
            return;
        }
        auto& list = static_cast<List<T>&>(*it->second).handlers;
        list.Remove(handler);
        if (list.Empty())
        {
            map.erase(it);
        }
    }

    /// Calls T's parameterized listeners with the record, then (looked up only afterwards) its
    /// parameterless listeners. A handler that throws stops the publish and the exception reaches
    /// the publisher. Never creates map entries.
    template <typename T>
    static void Publish(const T& record)
    {
        {
            auto& map = Parameterized();
            if (const auto it = map.find(typeid(T)); it != map.end())
            {
                // A copy: a handler may unregister the last listener and drop the entry.
                const engine::Multicast<const T&> handlers = static_cast<List<T>&>(*it->second).handlers;
                handlers.Raise(record);
            }
        }
        auto& map = NonParameterized();
        if (const auto it = map.find(typeid(T)); it != map.end())
        {
            const engine::Multicast<> handlers = it->second;
            handlers.Raise();
        }
    }

    /// Waitable events: the handle resumes a routine that awaits it once T has been published
    /// with PublishCoroutineEvent<T>(). A null handle before the bus behaviour exists.
    template <typename T>
    static engine::RoutineHandle RegisterCoroutineListener()
    {
        PubSubManagerBehaviour* b = behaviour.Get();
        return b ? b->RegisterListener<T>() : engine::RoutineHandle{};
    }
    template <typename T>
    static void PublishCoroutineEvent()
    {
        if (PubSubManagerBehaviour* b = behaviour.Get())
        {
            b->PublishEvent<T>();
        }
    }

    template <typename T>
    static bool HasParameterizedListeners()
    {
        return Parameterized().contains(typeid(T));
    }
    template <typename T>
    static bool HasParameterlessListeners()
    {
        return NonParameterized().contains(typeid(T));
    }
    static PubSubManagerBehaviour* Behaviour() { return behaviour.Get(); }

    /// Drops every listener and the behaviour (tests).
    static void ResetForTests();

private:
    struct ListBase
    {
        virtual ~ListBase() = default;
        static void* operator new(std::size_t size) { return engine::ObjectPool::Take(size); }
        static void operator delete(void* block, std::size_t size) { engine::ObjectPool::Give(block, size); }
    };
    template <typename T>
    struct List : ListBase
    {
        engine::Multicast<const T&> handlers;
    };

    template <typename Value>
    using Map = std::map<std::type_index, Value, std::less<>,
                         engine::PoolAllocator<std::pair<const std::type_index, Value>>>;

    static Map<std::unique_ptr<ListBase>>& Parameterized();
    static Map<engine::Multicast<>>& NonParameterized();

    static inline engine::Ref<PubSubManagerBehaviour> behaviour;
};

} // namespace vantrel
