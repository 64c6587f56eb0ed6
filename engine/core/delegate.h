#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/object_pool.h"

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
/// The callable is kept inside the delegate when it is small (a bound member, a lambda capturing a few handles
/// and numbers: up to InlineSize bytes), otherwise in the object pool: making, copying and dropping the usual
/// delegate takes no heap memory.
template <typename... Args>
class Delegate<void(Args...)>
{
public:
    static constexpr std::size_t InlineSize = 48;

    Delegate() = default;

    /// A lambda or other callable; equal only to copies of this delegate. An empty callable (a null
    /// function pointer, an empty std::function) makes an empty delegate.
    template <typename F>
        requires std::is_invocable_v<std::decay_t<F>&, Args...> && (!std::is_same_v<std::decay_t<F>, Delegate>)
    Delegate(F&& function) : receiver(&detail::AnonymousReceiver), operation(detail::NextAnonymousOperation())
    {
        Store(std::forward<F>(function));
    }

    /// Binds a member function to a receiver: `Delegate<void(int)>::Bind<&Enemy::OnDie>(this)`.
    template <auto Method, typename Receiver>
    static Delegate Bind(Receiver* target)
    {
        Delegate result;
        result.receiver = target;
        result.operation = reinterpret_cast<std::uintptr_t>(&detail::OperationTag<Method>::id);
        result.Store([target](Args... args) { (target->*Method)(std::forward<Args>(args)...); });
        return result;
    }

    /// Binds a free or static function.
    template <auto Function>
    static Delegate Bind()
    {
        Delegate result;
        result.receiver = nullptr;
        result.operation = reinterpret_cast<std::uintptr_t>(&detail::OperationTag<Function>::id);
        result.Store([](Args... args) { Function(std::forward<Args>(args)...); });
        return result;
    }

    Delegate(const Delegate& other) : receiver(other.receiver), operation(other.operation)
    {
        if (other.ops)
        {
            other.ops->copy(storage, other.storage);
            ops = other.ops;
        }
    }

    Delegate(Delegate&& other) noexcept : receiver(other.receiver), operation(other.operation)
    {
        TakeCallable(other);
    }

    Delegate& operator=(const Delegate& other)
    {
        if (this != &other)
        {
            Delegate copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    Delegate& operator=(Delegate&& other) noexcept
    {
        if (this != &other)
        {
            DropCallable();
            receiver = other.receiver;
            operation = other.operation;
            TakeCallable(other);
        }
        return *this;
    }

    ~Delegate() { DropCallable(); }

    explicit operator bool() const { return ops != nullptr; }

    /// Calls the callable; an empty delegate throws std::bad_function_call.
    void operator()(Args... args) const
    {
        if (!ops)
        {
            throw std::bad_function_call();
        }
        ops->invoke(storage, std::forward<Args>(args)...);
    }

    /// The object the delegate calls into (null for free functions).
    const void* Receiver() const { return receiver; }

    /// Whether the callable lives inside the delegate (for tests); an empty delegate holds none.
    bool HoldsInline() const { return ops && ops->inlined; }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        return a.receiver == b.receiver && a.operation == b.operation;
    }

private:
    /// What the delegate does with the callable type it holds: one table per type.
    struct Operations
    {
        void (*invoke)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        /// Moves the callable from one storage to another and ends it in the first.
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* storage) noexcept;
        bool inlined;
    };

    template <typename F>
    static constexpr bool FitsInline = sizeof(F) <= InlineSize && alignof(F) <= alignof(std::max_align_t) &&
                                       std::is_nothrow_move_constructible_v<F>;

    template <typename F>
    struct Inline
    {
        static F& Of(void* storage) { return *std::launder(static_cast<F*>(storage)); }
        static void Invoke(void* storage, Args&&... args) { Of(storage)(std::forward<Args>(args)...); }
        static void Copy(void* to, const void* from) { ::new (to) F(Of(const_cast<void*>(from))); }
        static void Move(void* to, void* from) noexcept
        {
            ::new (to) F(std::move(Of(from)));
            Of(from).~F();
        }
        static void Destroy(void* storage) noexcept { Of(storage).~F(); }
        static constexpr Operations table{&Invoke, &Copy, &Move, &Destroy, true};
    };

    /// A callable too large to keep inside: the delegate holds a pointer to it in a pooled block.
    template <typename F>
    struct Pooled
    {
        static_assert(alignof(F) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "an over-aligned callable");
        static F*& Of(void* storage) { return *std::launder(static_cast<F**>(storage)); }
        template <typename From>
        static void Make(void* storage, From&& from)
        {
            void* block = ObjectPool::Take(sizeof(F));
            try
            {
                ::new (storage) F*(::new (block) F(std::forward<From>(from)));
            }
            catch (...)
            {
                ObjectPool::Give(block, sizeof(F));
                throw;
            }
        }
        static void Invoke(void* storage, Args&&... args) { (*Of(storage))(std::forward<Args>(args)...); }
        static void Copy(void* to, const void* from) { Make(to, *Of(const_cast<void*>(from))); }
        static void Move(void* to, void* from) noexcept { ::new (to) F*(Of(from)); }
        static void Destroy(void* storage) noexcept
        {
            F* callable = Of(storage);
            callable->~F();
            ObjectPool::Give(callable, sizeof(F));
        }
        static constexpr Operations table{&Invoke, &Copy, &Move, &Destroy, false};
    };

    template <typename F>
    void Store(F&& function)
    {
        using Callable = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const Callable&>)
        {
            if (!static_cast<bool>(function))
            {
                return; // empty: nothing to call
            }
        }
        if constexpr (FitsInline<Callable>)
        {
            ::new (static_cast<void*>(storage)) Callable(std::forward<F>(function));
            ops = &Inline<Callable>::table;
        }
        else
        {
            Pooled<Callable>::Make(storage, std::forward<F>(function));
            ops = &Pooled<Callable>::table;
        }
    }

    void TakeCallable(Delegate& other) noexcept
    {
        if (other.ops)
        {
            other.ops->move(storage, other.storage);
            ops = std::exchange(other.ops, nullptr);
        }
    }

    void DropCallable() noexcept
    {
        if (ops)
        {
            std::exchange(ops, nullptr)->destroy(storage);
        }
    }

    const void* receiver = nullptr;
    std::uintptr_t operation = 0;
    const Operations* ops = nullptr;
    alignas(std::max_align_t) mutable unsigned char storage[InlineSize];
};

} // namespace engine
