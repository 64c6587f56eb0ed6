/*
 * Represents an axis-aligned box by two opposite corners and works out the rest from them on each
 * call. The tests rely on min not exceeding max on any axis.
 */
#pragma once

#include "engine/core/math.h"

namespace engine
{

/// An axis-aligned box in world space.
struct Bounds
{
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    /// Half the size.
    Vec3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec3 point) const
    {
        // Points on a face count as inside.
        return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
               point.z <= max.z;
    }
    bool Intersects(const Bounds& other) const
    {
        // The ranges must meet on all three axes, and touching is enough: 0..1 meets 1..2.
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

} // namespace engine
