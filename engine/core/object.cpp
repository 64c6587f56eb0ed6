/*
 * Gives each object an id on construction and turns ids back into pointers through one shared
 * table of slots. The constructor claims a slot, MarkDestroyed empties it and raises its
 * generation, and Find compares generations. The table is not locked.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/core/object_pool.h"

namespace engine
{

namespace
{

struct Slot
{
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry
{
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};

Registry& Objects()
{
    static Registry registry;
    return registry;
}

} // namespace

void* Object::operator new(std::size_t size)
{
    return ObjectPool::Take(size);
}

void Object::operator delete(void* block, std::size_t size)
{
    ObjectPool::Give(block, size);
}

Object::Object()
{
    Registry& registry = Objects();
    std::uint32_t index;
    if (!registry.freeSlots.empty())
    {
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    }
    else
    {
        index = std::uint32_t(registry.slots.size());
        registry.slots.push_back({});
    }
    registry.slots[index].object = this;
    id = {index, registry.slots[index].generation};
    ++registry.live;
}

Object::~Object()
{
    MarkDestroyed();
}

void Object::MarkDestroyed()
{
    // The destructor comes here again for an object already marked; a second pass would list its
    // slot as free twice and hand it to two objects.
    if (destroyed)
    {
        return;
    }
    destroyed = true;
    Registry& registry = Objects();
    Slot& slot = registry.slots[id.index];
    slot.object = nullptr;
    // Destroying the holder of {5, 1} leaves slot 5 at generation 2, so Find({5, 1}) gives null. A
    // wrap to 0 is skipped because 0 means a null id.
    if (++slot.generation == 0)
    {
        slot.generation = 1;
    }
    registry.freeSlots.push_back(id.index);
    --registry.live;
}

Object* Object::Find(ObjectId id)
{
    const Registry& registry = Objects();
    if (id.generation == 0 || id.index >= registry.slots.size())
    {
        return nullptr;
    }
    const Slot& slot = registry.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::uint32_t Object::LiveCount()
{
    return Objects().live;
}

} // namespace engine
