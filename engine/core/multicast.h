#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/pool_allocator.h"

namespace engine
{

/// An ordered list of handlers. Adding appends; removing takes out the last equal handler;
/// raising calls every handler of the list as it stood when the raise began, in order, so
/// handlers added or removed during a raise take effect from the next raise. A handler that
/// throws stops the raise and the exception reaches the raiser. Main-thread use only.
/// The list lives in the object pool: the handlers of a scene built again reuse the lists of the one before.
template <typename... Args>
class Multicast
{
public:
    using Handler = Delegate<void(Args...)>;

    /// Appends a handler and returns it (keep it to remove a lambda later).
    Handler Add(Handler handler)
    {
        Mutable().push_back(handler);
        return handler;
    }

    template <auto Method, typename Receiver>
    Handler Add(Receiver* target)
    {
        return Add(Handler::template Bind<Method>(target));
    }

    /// Removes the last handler equal to the given one; does nothing when there is none.
    /// Returns whether one was removed.
    bool Remove(const Handler& handler)
    {
        if (!list)
        {
            return false;
        }
        for (std::size_t index = list->size(); index-- > 0;)
        {
            if ((*list)[index] == handler)
            {
                // Take the index first: during a raise, Mutable() swaps in a copy of the list.
                List& items = Mutable();
                items.erase(items.begin() + std::ptrdiff_t(index));
                return true;
            }
        }
        return false;
    }

    template <auto Method, typename Receiver>
    bool Remove(Receiver* target)
    {
        return Remove(Handler::template Bind<Method>(target));
    }

    /// Removes every handler whose receiver is the given object.
    void RemoveReceiver(const void* target)
    {
        if (list)
        {
            std::erase_if(Mutable(), [target](const Handler& h) { return h.Receiver() == target; });
        }
    }

    void Clear() { list.reset(); }
    bool Empty() const { return !list || list->empty(); }
    std::size_t Count() const { return list ? list->size() : 0; }

    /// Calls every handler of the current list in order. Safe with no handlers.
    void Raise(Args... args) const
    {
        // Holding the snapshot keeps it alive and unchanged: edits during the raise copy the list.
        const std::shared_ptr<const List> snapshot = list;
        if (!snapshot)
        {
            return;
        }
        for (const Handler& handler : *snapshot)
        {
            handler(args...);
        }
    }

private:
    // Copy on write: a raise in progress shares the list, so the first edit copies it.
    using List = PooledVector<Handler>;

    List& Mutable()
    {
        if (!list)
        {
            list = std::allocate_shared<List>(PoolAllocator<List>());
        }
        else if (list.use_count() > 1)
        {
            list = std::allocate_shared<List>(PoolAllocator<List>(), *list);
        }
        return *list;
    }

    std::shared_ptr<List> list;
};

} // namespace engine
