#include "engine/render/debug_lines.h"

namespace engine
{

void DebugLines::Draw(Vec3 from, Vec3 to, Vec4 color)
{
    lines.push_back({from, to, color});
}

void DebugLines::DrawRay(Vec3 origin, Vec3 direction, Vec4 color)
{
    lines.push_back({origin, origin + direction, color});
}

} // namespace engine
