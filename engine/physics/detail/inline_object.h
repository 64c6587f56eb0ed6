#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::detail
{

/// Room inside a record for one Bullet object of any of `Types` (all of them `Base` or derived from it), held
/// by its base, so that a record and the Bullet object it stands for are one block of memory instead of two.
/// Holds nothing at first; `Emplace` builds an object in place (the one held before is destroyed first, so
/// whatever pointed at it must have let go), `Reset` destroys it. It never moves: Bullet keeps pointers to it.
template <typename Base, typename... Types>
class InlineObject
{
    static_assert(sizeof...(Types) > 0);
    static_assert((std::is_base_of_v<Base, Types> && ...));
    static_assert(sizeof...(Types) == 1 || std::has_virtual_destructor_v<Base>,
                  "a base held for several types must be destroyed through its virtual destructor");

public:
    InlineObject() = default;
    ~InlineObject() { Reset(); }
    InlineObject(const InlineObject&) = delete;
    InlineObject& operator=(const InlineObject&) = delete;

    template <typename T, typename... Args>
    T& Emplace(Args&&... args)
    {
        static_assert((std::is_same_v<T, Types> || ...), "not one of the types there is room for");
        Reset();
        T* made = ::new (static_cast<void*>(storage)) T(std::forward<Args>(args)...);
        held = made;
        return *made;
    }

    void Reset()
    {
        if (held)
        {
            Base* object = std::exchange(held, nullptr);
            object->~Base();
        }
    }

    Base* Get() const { return held; }
    Base* operator->() const { return held; }
    Base& operator*() const { return *held; }
    explicit operator bool() const { return held != nullptr; }

private:
    alignas(Types...) std::byte storage[std::max({sizeof(Types)...})];
    Base* held = nullptr;
};

} // namespace engine::detail
