/*
 * Builds the widgets of the special-skin offer as an inactive panel under the given screen:
 * shades, two alternative headlines, the pointer and three buttons. The wheel itself is 3D and
 * stands in front of the camera, so the shades and the pointer get their heights by projecting the
 * wheel's measures with the scene's field of view. The widgets are collected in Links, which the
 * SpecialSkinPanel component receives at the end.
 */
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_scene.h"
#include "game/ui/screen_layouts.h"
#include "game/ui/screen_widgets.h"
#include "game/ui/skin_previews_layout.h"
#include "game/ui/special_skin_panel.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec4;

const Vec2 OfferButton(700.0f, 190.0f);

// Pins both anchors to one point, so the node keeps its own size and its offset counts from there:
// with anchor (0.5, 1) a y of -200 lies 200 units below the top edge. The node must have a
// RectTransform.
void AnchorAt(engine::Node* node, Vec2 anchor)
{
    node->GetComponent<engine::RectTransform>()->SetAnchors(anchor, anchor);
}

/// A shade across the screen between two heights (fractions of the screen from the bottom).
void Band(const char* name, engine::Node* panel, float bottom, float top)
{
    engine::RectTransform* band = engine::Widget(name, panel, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    // The widget has zero size and offset of its own, so the stretched anchors alone decide its
    // area: full width, from `bottom` to `top`.
    band->SetAnchors(Vec2(0.0f, bottom), Vec2(1.0f, top));
    auto* image = band->GetNode()->AddComponent<engine::Image>();
    image->SetColor(palette::Shade);
    // A purely decorative shade must not take touches meant for something else.
    image->SetRaycastTarget(false);
}

/// A headline: its pictogram in a gold disc over a ribbon with the title and a line under it.
engine::Node* Headline(engine::Node* panel, const char* name, ScreenPicture picture, const char* title,
                       const char* line)
{
    engine::Node* headline = FullScreen(name, panel)->GetNode();
    engine::Node* disc =
        Picture("Disc", headline, Vec2(0.0f, -200.0f), Vec2(210.0f), ScreenPicture::Circle, palette::Gold)->GetNode();
    AnchorAt(disc, Vec2(0.5f, 1.0f));
    // A child of the disc, placed relative to it, so it follows the disc to the top edge without
    // an anchor of its own; the ribbon's text does the same.
    Picture("Icon", disc, Vec2(0.0f), Vec2(140.0f), picture, palette::Navy);
    engine::Image* ribbon = Rounded("Title", headline, Vec2(0.0f, -370.0f), Vec2(900.0f, 150.0f), 75, palette::Orange);
    ribbon->SetRaycastTarget(false);
    AnchorAt(ribbon->GetNode(), Vec2(0.5f, 1.0f));
    Label("Text", ribbon->GetNode(), Vec2(0.0f, 4.0f), Vec2(860.0f, 130.0f), title, 80.0f);
    engine::Text* sub = Label("Line", headline, Vec2(0.0f, -480.0f), Vec2(980.0f, 64.0f), line, 44.0f);
    AnchorAt(sub->GetNode(), Vec2(0.5f, 1.0f));
    return headline;
}

} // namespace

engine::Node* BuildSpecialSkinPanel(engine::Node* screen)
{
    engine::Node* panel = FullScreen("Special Skin Panel", screen)->GetNode();
    panel->SetActive(false);
    // The shade darkens the top and the bottom; between them the wheel's own dark band stands in front of the
    // camera.
    const Vec2 backdrop = skin_previews::BackdropOnScreen(CameraFieldOfViewDegrees);
    // `backdrop` holds the band's bottom edge in x and its top edge in y. At a field of view of 60
    // degrees, for example, they are about 0.30 and 0.81, so the shades would cover the lowest 30
    // and the highest 19 percent.
    Band("Top Shade", panel, backdrop.y, 1.0f);
    Band("Bottom Shade", panel, 0.0f, backdrop.x);

    SpecialSkinPanel::Links links;
    links.mainMenuScreen = screen;
    // Both headlines are built here; SetSpecialSkinType later shows the one that fits the offer
    // and hides the other.
    links.newSkinPanelIcon = Headline(panel, "New Enemy Skin", ScreenPicture::Robot, "NEW ROBOT SKIN!",
                                      "Every robot of your next level wears it");
    links.newWeaponPanelIcon =
        Headline(panel, "New Rope", ScreenPicture::Rope, "NEW SPECIAL ROPE!", "Your rope for the whole next level");

    // The pointer under the front card, its tip touching the card; it ticks about its base.
    engine::Image* arrow =
        Picture("Arrow", panel, Vec2(0.0f, -120.0f), Vec2(90.0f, 120.0f), ScreenPicture::Pointer, palette::Gold);
    engine::RectTransform* arrowRect = arrow->GetComponent<engine::RectTransform>();
    // Must come from the same field of view as the camera's, or the pointer drifts off the card.
    // At 60 degrees it would be about 0.40 of the screen height.
    const float pointer = skin_previews::PointerHeightOnScreen(CameraFieldOfViewDegrees);
    arrowRect->SetAnchors(Vec2(0.5f, pointer), Vec2(0.5f, pointer));
    // With the pivot at the bottom edge, the offset of -120 and the height of 120 cancel out,
    // which puts the tip exactly on the anchor height.
    arrowRect->SetPivot(Vec2(0.5f, 0.0f));
    arrow->SetRaycastTarget(false);
    links.arrow = arrow->GetNode();

    links.getSkinButton =
        TextButton("Get Skin Button", panel, Vec2(0.0f, 380.0f), OfferButton, "GET IT FREE", palette::Green,
                   Handler<SpecialSkinPanel, &SpecialSkinPanel::OnGetSkinButtonClick>(panel), 76.0f);
    AnchorAt(links.getSkinButton.Get()->GetNode(), Vec2(0.5f, 0.0f));
    links.noThanksButton =
        TextButton("No Thanks Button", panel, Vec2(0.0f, 190.0f), Vec2(440.0f, 110.0f), "No thanks", palette::Grey,
                   Handler<SpecialSkinPanel, &SpecialSkinPanel::OnNoThanksSkinButtonClick>(panel), 52.0f);
    AnchorAt(links.noThanksButton.Get()->GetNode(), Vec2(0.5f, 0.0f));
    links.nextButton = TextButton("Next Button", panel, Vec2(0.0f, 380.0f), OfferButton, "NEXT", palette::Green,
                                  Handler<SpecialSkinPanel, &SpecialSkinPanel::OnNextButtonClick>(panel), 84.0f);
    engine::Node* next = links.nextButton.Get()->GetNode();
    AnchorAt(next, Vec2(0.5f, 0.0f));
    // Shares place and size with the get skin button, so it stays hidden until the spin is over;
    // GetSkin has hidden the other by then.
    next->SetActive(false);
    // Added last because its links need the finished widgets; the button handlers above were given
    // just the panel node.
    panel->AddComponent<SpecialSkinPanel>(std::move(links));
    return panel;
}

} // namespace game
