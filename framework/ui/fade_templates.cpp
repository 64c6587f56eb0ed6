/*
 * Builds the node trees of the fade overlay and the three fade styles in code. Register ties each
 * builder to its path, and a builder fills in the root it is given: a stretched rect, the cover
 * images and the component that drives them. The styles get their parts by reference through
 * Configure and need not search for them.
 */
#include "framework/ui/fade_templates.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/soft_mask.h"
#include "framework/ui/alpha_fade.h"
#include "framework/ui/circle_fade.h"
#include "framework/ui/diagonal_fade.h"
#include "framework/ui/fade_game_manager.h"
#include "framework/ui/fade_game_manager_behaviour.h"

namespace vantrel
{

namespace
{

/// Above every game screen.
constexpr int OverlaySortOrder = 1000;
// Alpha is 1, so a cover is opaque until a style changes it.
const engine::Vec4 CoverColour{0.05f, 0.05f, 0.08f, 1.0f};

engine::RectTransform* Stretched(engine::Node& node)
{
    auto* rect = node.AddComponent<engine::RectTransform>();
    rect->Stretch();
    return rect;
}

engine::Image* Cover(engine::Node& node)
{
    auto* image = node.AddComponent<engine::Image>();
    image->SetColor(CoverColour);
    return image;
}

void BuildOverlay(engine::Node& root)
{
    Stretched(root);
    root.AddComponent<engine::Canvas>()->SetSortOrder(OverlaySortOrder);
    root.AddComponent<FadeGameManagerBehaviour>();
}

void BuildAlphaFade(engine::Node& root)
{
    Stretched(root);
    root.AddComponent<AlphaFade>()->Configure(Cover(root), 0.5f, engine::Ease::InOutQuad);
}

void BuildCircleFade(engine::Node& root)
{
    Stretched(root);
    CircleFade::Settings settings;
    settings.fadeImage = Cover(root);
    engine::Node* circle = engine::Node::Create("Circle", &root);
    settings.circleTransform = circle->AddComponent<engine::RectTransform>();
    // At scale 1 the circle is 1080 across, so the target scale of 3 brings it to 3240. If
    // centred, that radius of 1620 reaches the corners of a 1080-wide canvas up to about 3050
    // tall.
    settings.circleTransform->SetSize(engine::Vec2(1080.0f));
    settings.softMask = root.AddComponent<engine::SoftMask>();
    settings.softMask->SetShape(settings.circleTransform);
    // Inverted, the mask keeps the cover outside the circle and opens a hole inside it.
    settings.softMask->SetInverted(true);
    // Starts switched off, so the cover is drawn whole until the mask is enabled.
    settings.softMask->SetEnabled(false);
    // At three times the canvas width the hole clears the corners of a tall portrait screen.
    settings.circleTargetScale = 3.0f;
    settings.fadeDurationAnim = 0.4f;
    root.AddComponent<CircleFade>()->Configure(settings);
}

engine::Node* Square(engine::Node& root, const char* name, float side)
{
    engine::Node* square = engine::Node::Create(name, &root);
    square->AddComponent<engine::RectTransform>()->SetSize(engine::Vec2(side));
    square->SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, 45.0f));
    Cover(*square);
    return square;
}

void BuildDiagonalFade(engine::Node& root)
{
    Stretched(root);
    // Turned by 45 degrees, a side of 2400 gives a diagonal of about 3394, and each edge lies 1200
    // from the square's centre.
    constexpr float Side = 2400.0f;
    engine::Node* first = Square(root, "Fade Square 1", Side);
    engine::Node* second = Square(root, "Fade Square 2", Side);
    DiagonalFade::Settings settings;
    // Square has added both components itself, so these lookups find them.
    settings.fadeSquare1 = first->GetComponent<engine::RectTransform>();
    settings.fadeSquare2 = second->GetComponent<engine::RectTransform>();
    settings.fadeImage1 = first->GetComponent<engine::Image>();
    settings.fadeImage2 = second->GetComponent<engine::Image>();
    settings.fadeDurationAnim = 0.4f;
    root.AddComponent<DiagonalFade>()->Configure(settings);
}

} // namespace

void FadeTemplates::Register()
{
    engine::Templates::Register(FadeGameManager::OverlayTemplatePath, BuildOverlay);
    engine::Templates::Register(FadeGameManager::AlphaFadePath, BuildAlphaFade);
    engine::Templates::Register(FadeGameManager::CircleFadePath, BuildCircleFade);
    engine::Templates::Register(FadeGameManager::DiagonalFadePath, BuildDiagonalFade);
}

} // namespace vantrel
