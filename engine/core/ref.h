#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace engine
{

/// A weak handle to a node or component. It never keeps its object alive and tests as absent
/// the moment the object is destroyed. Hold a Ref, not a raw pointer, across frames.
template <typename T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? object->Id() : ObjectId{}) {}

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : id(other.Id())
    {
    }

    /// The object, or null when it is gone.
    T* Get() const { return static_cast<T*>(Object::Find(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    ObjectId id;
};

} // namespace engine
