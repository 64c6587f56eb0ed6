#pragma once

#include <cstddef>

#include "engine/render/raster.h"
#include "engine/render/render_queue.h"

namespace engine
{

class Scene;
class Camera;
class OverlayDrawList;

/// What the last frame drew.
struct RenderStats
{
    std::size_t frames = 0;
    std::size_t drawCalls = 0;
    std::size_t meshes = 0;
    std::size_t ropes = 0;
    std::size_t particles = 0;
    std::size_t overlayTriangles = 0;
};

/// The rendering contract. A frame is RenderScene (clear, sky, meshes, ropes, particles, debug
/// lines), then RenderOverlay (the UI), then the window shows it. Backends: GlRenderer (OpenGL 3.3)
/// and NullRenderer (draws nothing; gathers the same queue so that headless runs cost what the game
/// costs on the CPU side). Frames are drawn at the Screen's size. Main-thread use only.
class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Starts a frame and draws the scene from `camera`; with no camera only the sky is drawn.
    virtual void RenderScene(Scene& scene, const Camera* camera) = 0;
    /// Draws 2D over the scene drawn this frame.
    virtual void RenderOverlay(const OverlayDrawList& list) = 0;
    /// The pixels of the frame drawn so far, before it is shown; empty from the null renderer.
    virtual Raster ReadPixels() = 0;
    virtual const char* Name() const = 0;

    const RenderStats& Stats() const { return stats; }

protected:
    RenderStats stats;
    RenderQueue queue;
};

} // namespace engine
