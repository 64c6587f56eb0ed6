/*
 * Does a frame's gathering without drawing, leaving only the counts.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/debug_lines.h"
#include "engine/render/overlay_draw_list.h"

namespace engine
{

void NullRenderer::RenderScene(Scene& scene, const Camera* camera)
{
    const std::size_t frames = stats.frames + 1;
    // Only the frame number survives. This zeroes the overlay count too, so RenderOverlay has to
    // follow RenderScene within a frame.
    stats = {};
    stats.frames = frames;
    if (camera)
    {
        queue.Build(scene, *camera);
        stats.meshes = queue.MeshCount();
        stats.ropes = queue.Ropes().size();
        stats.particles = queue.ParticleCount();
    }
    // Done without a camera too, so debug lines don't outlive the frame.
    DebugLines::Clear();
}

void NullRenderer::RenderOverlay(const OverlayDrawList& list)
{
    stats.overlayTriangles = list.TriangleCount();
}

} // namespace engine
