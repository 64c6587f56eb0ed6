#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{

namespace detail
{
/// One distinct address per operation, so that two delegates bound to the same member or
/// free function compare equal without comparing member-function pointers of unrelated types.
template <auto Operation>
struct OperationTag
{
    static inline const char id = 0;
};

inline std::uintptr_t NextAnonymousOperation()
{
    // Anonymous delegates share one dedicated receiver, so their counters never meet a tag address.
    static std::atomic<std::uintptr_t> next{1};
    return next.fetch_add(1);
}

inline const char AnonymousReceiver = 0;
} // namespace detail

template <typename Signature>
class Delegate;

/// A callable with an identity. Two delegates are equal when they call the same operation on
/// the same receiver (or the same free function); a delegate made from a lambda is equal only
/// to its own copies. A component removes exactly what it added by making the same delegate again.
template <typename... Args>
class Delegate<void(Args...)>
{
public:
    Delegate() = default;

    /// A lambda or other callable; equal only to copies of this delegate.
    template <typename F>
        requires std::is_invocable_v<F&, Args...> && (!std::is_same_v<std::decay_t<F>, Delegate>)
    Delegate(F&& function)
        : receiver(&detail::AnonymousReceiver), operation(detail::NextAnonymousOperation()),
          call(std::forward<F>(function))
    {
    }

    /// Binds a member function to a receiver: `Delegate<void(int)>::Bind<&Enemy::OnDie>(this)`.
    template <auto Method, typename Receiver>
    static Delegate Bind(Receiver* target)
    {
        Delegate result;
        result.receiver = target;
        result.operation = reinterpret_cast<std::uintptr_t>(&detail::OperationTag<Method>::id);
        result.call = [target](Args... args) { (target->*Method)(std::forward<Args>(args)...); };
        return result;
    }

    /// Binds a free or static function.
    template <auto Function>
    static Delegate Bind()
    {
        Delegate result;
        result.receiver = nullptr;
        result.operation = reinterpret_cast<std::uintptr_t>(&detail::OperationTag<Function>::id);
        result.call = [](Args... args) { Function(std::forward<Args>(args)...); };
        return result;
    }

    explicit operator bool() const { return static_cast<bool>(call); }
    void operator()(Args... args) const { call(std::forward<Args>(args)...); }

    /// The object the delegate calls into (null for free functions).
    const void* Receiver() const { return receiver; }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        return a.receiver == b.receiver && a.operation == b.operation;
    }

private:
    const void* receiver = nullptr;
    std::uintptr_t operation = 0;
    std::function<void(Args...)> call;
};

/// An ordered list of handlers. Adding appends; removing takes out the last equal handler;
/// raising calls every handler of the list as it stood when the raise began, in order, so
/// handlers added or removed during a raise take effect from the next raise. A handler that
/// throws stops the raise and the exception reaches the raiser. Main-thread use only.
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
                std::vector<Handler>& items = Mutable();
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
        const std::shared_ptr<const std::vector<Handler>> snapshot = list;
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
    std::vector<Handler>& Mutable()
    {
        if (!list)
        {
            list = std::make_shared<std::vector<Handler>>();
        }
        else if (list.use_count() > 1)
        {
            list = std::make_shared<std::vector<Handler>>(*list);
        }
        return *list;
    }

    std::shared_ptr<std::vector<Handler>> list;
};

} // namespace engine
