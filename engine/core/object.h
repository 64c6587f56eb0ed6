#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine
{

/// A stable identity for a scene object: a slot index and that slot's generation. A destroyed
/// object's id never finds anything again, even when its slot is reused. Generation 0 is null.
struct ObjectId
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

/// Base of nodes and components: carries the id that Ref<T> handles look up.
/// Destroying an object releases its id at once (every Ref to it tests as absent from that
/// moment); the scene frees its memory at the end of the frame.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }
    bool IsDestroyed() const { return destroyed; }

    /// The live object with this id, or null when it was destroyed (or never existed).
    static Object* Find(ObjectId id);
    /// Number of live objects (for tests and the debug overlay).
    static std::uint32_t LiveCount();

    /// Nodes and components live in the object pool (see ObjectPool): a scene built again reuses the memory of
    /// the one before. The size given back is the object's own (the destructor is virtual).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    /// Over-aligned objects go to the heap.
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    /// (The unsized global form: Clang declares the sized ones only with -fsized-deallocation.)
    static void operator delete(void* block, std::size_t, std::align_val_t alignment)
    {
        ::operator delete(block, alignment);
    }

protected:
    Object();
    /// Releases the id; called once when the object is destroyed.
    void MarkDestroyed();

private:
    ObjectId id;
    bool destroyed = false;
};

} // namespace engine
