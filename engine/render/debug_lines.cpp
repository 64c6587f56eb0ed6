/*
 * Appends segments to one static list.
 */
#include "engine/render/debug_lines.h"

#include "engine/core/reset_registry.h"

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

namespace
{
// Registers Clear with the reset registry during static initialisation, so no caller has to do it.
[[maybe_unused]] const bool resetRegistered = engine::ResetRegistry::Add("engine::DebugLines", &DebugLines::Clear);
} // namespace

} // namespace engine
