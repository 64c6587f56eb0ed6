#include "game/ui/shop_preview_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game/game_scene.h"
#include "game/ui/skin_previews_layout.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec3;

/// A hair more than the window, so no line of the level shows at its edges (the shop's header and tabs cover the rest).
constexpr float BackdropMargin = 1.01f;

} // namespace

ShopPreviewFrame::Placement ShopPreviewFrame::Fit(int screenWidth, int screenHeight, float fieldOfViewDegrees)
{
    const float width = float(std::max(screenWidth, 1));
    const float height = float(std::max(screenHeight, 1));
    // The canvas fits its reference size into the screen: a taller screen gets a taller canvas.
    const Vec2 reference = engine::Canvas::DefaultReferenceResolution;
    const float canvasHeight = height / std::min(width / reference.x, height / reference.y);
    // The window's top and bottom edges in normalised device units (−1 at the screen's foot, +1 at its top).
    const float top = 1.0f - 2.0f * skin_previews::ShopWindowTop / canvasHeight;
    const float bottom = 1.0f - 2.0f * (skin_previews::ShopWindowTop + skin_previews::ShopWindowHeight) / canvasHeight;
    const float slope = std::tan(0.5f * fieldOfViewDegrees * 3.14159265f / 180.0f);
    const float middle = 0.5f * (top + bottom);

    Placement placement;
    placement.node = Vec3(0.0f, middle * slope * StandDepth, StandDepth);
    placement.backdrop = Vec3(0.0f, middle * slope * BackdropDepth, BackdropDepth) - placement.node;
    placement.backdropSize =
        BackdropMargin * Vec2(2.0f * slope * BackdropDepth * width / height, (top - bottom) * slope * BackdropDepth);
    // Facing the camera along the line of sight to the window's middle, then leant a little towards the viewer.
    const float sight = std::atan(middle * slope) * 180.0f / 3.14159265f;
    placement.standRotation = engine::EulerDegrees(-sight - TiltDegrees, 0.0f, 0.0f);
    placement.standScale = (top - bottom) * slope * StandDepth / WindowHeightInModelUnits;
    return placement;
}

void ShopPreviewFrame::Awake()
{
    Refit();
}

void ShopPreviewFrame::LateUpdate()
{
    if (fittedWidth != engine::Screen::Width() || fittedHeight != engine::Screen::Height())
    {
        Refit();
    }
}

void ShopPreviewFrame::Refit()
{
    fittedWidth = engine::Screen::Width();
    fittedHeight = engine::Screen::Height();
    const engine::Node* parent = GetNode()->Parent();
    const engine::Camera* camera = parent ? parent->GetComponent<engine::Camera>() : nullptr;
    const Placement placement =
        Fit(fittedWidth, fittedHeight, camera ? camera->FieldOfView() : CameraFieldOfViewDegrees);
    GetNode()->SetLocalPosition(placement.node);
    if (engine::Node* backdrop = links.backdrop.Get())
    {
        backdrop->SetLocalPosition(placement.backdrop);
        backdrop->SetLocalScale(Vec3(placement.backdropSize.x, 1.0f, placement.backdropSize.y));
    }
    if (engine::Node* stand = links.stand.Get())
    {
        stand->SetLocalRotation(placement.standRotation);
        stand->SetLocalScale(Vec3(placement.standScale));
    }
}

} // namespace game
