#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine
{

/// World-space line segments for debugging, drawn unlit over the scene by the next rendered frame
/// and then forgotten (draw them again every frame to keep them). Main-thread use only.
class DebugLines
{
public:
    struct Line
    {
        Vec3 from;
        Vec3 to;
        Vec4 color;
    };

    static void Draw(Vec3 from, Vec3 to, Vec4 color = Vec4(1, 0, 0, 1));
    static void DrawRay(Vec3 origin, Vec3 direction, Vec4 color = Vec4(1, 0, 0, 1));
    static const std::vector<Line>& Pending() { return lines; }
    /// Called by the renderer after it has drawn them.
    static void Clear() { lines.clear(); }

private:
    static inline std::vector<Line> lines;
};

} // namespace engine
