#pragma once

#include "engine/render/renderer.h"

namespace engine
{

/// The renderer of headless runs and tests: gathers each frame's queue and counts it, draws nothing.
class NullRenderer final : public Renderer
{
public:
    void RenderScene(Scene& scene, const Camera* camera) override;
    void RenderOverlay(const OverlayDrawList& list) override;
    Raster ReadPixels() override { return {}; }
    const char* Name() const override { return "null"; }
};

} // namespace engine
