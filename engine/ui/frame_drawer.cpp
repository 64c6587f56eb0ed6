/*
 * Draws the scene, then refills one overlay list, which stays readable through Overlay() until the
 * next Draw.
 */
#include "engine/ui/frame_drawer.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_tree.h"

namespace engine
{

void FrameDrawer::Draw(Scene& scene)
{
    renderer.RenderScene(scene, Camera::Main());
    overlay.Clear();
    UiTree::Draw(scene, overlay);
    renderer.RenderOverlay(overlay);
}

} // namespace engine
