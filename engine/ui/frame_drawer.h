#pragma once

#include "engine/render/overlay_draw_list.h"

namespace engine
{

class Renderer;
class Scene;

/// Draws one whole frame with a renderer: the scene from the main camera, then every canvas over
/// it. The application calls Draw from the runtime's render stage.
class FrameDrawer
{
public:
    explicit FrameDrawer(Renderer& target) : renderer(target) {}

    void Draw(Scene& scene);
    /// The UI drawing of the last frame.
    const OverlayDrawList& Overlay() const { return overlay; }

private:
    Renderer& renderer;
    OverlayDrawList overlay;
};

} // namespace engine
