/*
 * Passes the simulated rope's points to the renderer each frame, and does nothing while either
 * component is missing.
 */
#include "app/rope_drawing.h"

#include "engine/core/node.h"
#include "engine/render/rope_renderer.h"
#include "engine/rope/rope.h"

namespace app
{

void RopeDrawing::LateUpdate()
{
    const auto* rope = GetComponent<engine::Rope>();
    auto* renderer = GetComponent<engine::RopeRenderer>();
    if (rope && renderer)
    {
        renderer->SetPoints(rope->Positions());
    }
}

} // namespace app
