#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// Frames the shop's hands preview in the shop's preview window, whatever the screen's shape: the stand (the
/// turntable's parent) at the window's middle, facing the camera and scaled to the window's height, and the backdrop
/// behind it covering exactly the window, so that the level never shows through. Sits on the preview's node, a
/// child of the camera, and fits again whenever the screen's size changes.
class ShopPreviewFrame : public engine::Component
{
public:
    struct Links
    {
        /// A unit quad facing the camera (its local X and Z span it).
        engine::Ref<engine::Node> backdrop;
        engine::Ref<engine::Node> stand;
    };

    /// How far ahead of the camera the turntable stands, and the backdrop behind it (world units).
    static constexpr float StandDepth = 2.4f;
    static constexpr float BackdropDepth = 3.4f;
    /// The window's height in the model's own units: the stand scales the model to it.
    static constexpr float WindowHeightInModelUnits = 0.7f;
    /// The stand leans its top towards the viewer by this much, so the gloves are seen a little from above.
    static constexpr float TiltDegrees = 18.0f;

    /// Where the preview's parts go in the camera's frame (forward +Z, up +Y).
    struct Placement
    {
        engine::Vec3 node{0.0f};
        /// Relative to the node.
        engine::Vec3 backdrop{0.0f};
        engine::Vec2 backdropSize{0.0f};
        engine::Quat standRotation = engine::IdentityRotation;
        float standScale = 1.0f;
    };
    /// The placement for a screen of that width and height in pixels and a camera of that vertical field of view.
    static Placement Fit(int screenWidth, int screenHeight, float fieldOfViewDegrees);

    explicit ShopPreviewFrame(Links links) : links(std::move(links)) {}

    void Awake() override;
    void LateUpdate() override;

private:
    void Refit();

    Links links;
    int fittedWidth = 0;
    int fittedHeight = 0;
};

} // namespace game
