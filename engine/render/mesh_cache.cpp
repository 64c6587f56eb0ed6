/*
 * Hands out shared meshes, building one only when its exact shape and parameters are asked for the
 * first time. A public call packs its arguments into a Key and gives Find a callable that builds
 * the mesh. Find searches the one process-wide map under its mutex and calls the builder only on a
 * miss. The map keeps a pointer to what it made, so a mesh stays alive after its last user is
 * gone.
 */
#include "engine/render/mesh_cache.h"

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "engine/render/mesh_factory.h"

namespace engine
{

namespace
{

enum class Shape : std::uint8_t
{
    Box,
    RoundedBox,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Plane,
    Torus,
};

/// A shape and its parameters; floats by their bits, so that only the very same numbers share a mesh.
struct Key
{
    // Two shapes can have the same numbers, so the kind is part of the key. Slots a shape doesn't
    // use stay 0 and compare equal.
    Shape shape;
    std::array<std::uint32_t, 4> floats{};
    std::array<int, 2> ints{};

    // Memberwise order for std::map. Comparing bits as integers keeps it a strict order even for
    // NaN, while 0.0 and -0.0 count as different.
    auto operator<=>(const Key&) const = default;
};

Key MakeKey(Shape shape, std::initializer_list<float> floats, std::initializer_list<int> ints)
{
    // The arrays are fixed: a shape may pass at most four floats, as RoundedBox does, and two
    // ints. A shape with more must enlarge Key first.
    Key key{shape};
    std::size_t i = 0;
    for (const float value : floats)
    {
        key.floats[i++] = std::bit_cast<std::uint32_t>(value);
    }
    i = 0;
    for (const int value : ints)
    {
        key.ints[i++] = value;
    }
    return key;
}

struct Store
{
    std::mutex mutex;
    std::map<Key, MeshPtr> meshes;
};

Store& Meshes()
{
    static Store store;
    return store;
}

template <typename Make>
MeshPtr Find(const Key& key, Make make)
{
    Store& store = Meshes();
    // Held while the mesh is being built too, so a second thread asking for the same key waits and
    // then finds it. The builder must not call MeshCache itself, as std::mutex can't be locked
    // twice by one thread.
    const std::lock_guard lock(store.mutex);
    if (auto found = store.meshes.find(key); found != store.meshes.end())
    {
        return found->second;
    }
    MeshPtr mesh = std::make_shared<const Mesh>(make());
    store.meshes.emplace(key, mesh);
    return mesh;
}

} // namespace

MeshPtr MeshCache::Box(Vec3 size)
{
    // Capturing by reference is enough, because Find calls the lambda before it returns or not at
    // all.
    return Find(MakeKey(Shape::Box, {size.x, size.y, size.z}, {}), [&] { return MeshFactory::Box(size); });
}

MeshPtr MeshCache::RoundedBox(Vec3 size, float radius, int segments)
{
    return Find(MakeKey(Shape::RoundedBox, {size.x, size.y, size.z, radius}, {segments}),
                [&] { return MeshFactory::RoundedBox(size, radius, segments); });
}

MeshPtr MeshCache::Sphere(float radius, int segments, int rings)
{
    return Find(MakeKey(Shape::Sphere, {radius}, {segments, rings}),
                [&] { return MeshFactory::Sphere(radius, segments, rings); });
}

MeshPtr MeshCache::Capsule(float radius, float height, int segments, int capRings)
{
    return Find(MakeKey(Shape::Capsule, {radius, height}, {segments, capRings}),
                [&] { return MeshFactory::Capsule(radius, height, segments, capRings); });
}

MeshPtr MeshCache::Cylinder(float radius, float height, int segments)
{
    return Find(MakeKey(Shape::Cylinder, {radius, height}, {segments}),
                [&] { return MeshFactory::Cylinder(radius, height, segments); });
}

MeshPtr MeshCache::Cone(float radius, float height, int segments)
{
    return Find(MakeKey(Shape::Cone, {radius, height}, {segments}),
                [&] { return MeshFactory::Cone(radius, height, segments); });
}

MeshPtr MeshCache::Plane(float width, float depth, int cells)
{
    return Find(MakeKey(Shape::Plane, {width, depth}, {cells}),
                [&] { return MeshFactory::Plane(width, depth, cells); });
}

MeshPtr MeshCache::Torus(float majorRadius, float minorRadius, int segments, int sides)
{
    return Find(MakeKey(Shape::Torus, {majorRadius, minorRadius}, {segments, sides}),
                [&] { return MeshFactory::Torus(majorRadius, minorRadius, segments, sides); });
}

std::size_t MeshCache::Size()
{
    Store& store = Meshes();
    const std::lock_guard lock(store.mutex);
    return store.meshes.size();
}

} // namespace engine
