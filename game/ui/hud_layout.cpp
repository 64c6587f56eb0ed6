/*
 * Builds the in-game screen and wires it to HudScreen. BuildHud creates the nodes from back to
 * front and notes in a Links value the ones that change during play; BuildBossPanel adds the boss
 * part to the same value. HudScreen receives the finished links at the end and from then on drives
 * the bars, numbers and marker, so a widget it must control has to be recorded before that point.
 */
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/hud_screen.h"
#include "game/ui/restart_scene.h"
#include "game/ui/screen_layouts.h"
#include "game/ui/screen_widgets.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec4;

// Each size is used for both the rectangle and the sprite drawn for it, so the two match without
// stretching.
constexpr int BarWidth = 400;
constexpr int BarHeight = 44;
constexpr int HpWidth = 560;
constexpr int HpHeight = 40;

// Makes a bar that is revealed from its left end by the fill amount, which HudScreen tweens.
// Callers that need a plain backing set the type back to Simple.
engine::Image* FilledBar(const char* name, engine::Node* parent, Vec2 position, int width, int height, Vec4 color)
{
    auto* image = engine::Widget(name, parent, engine::Vec2(0.5f), position, Vec2(float(width), float(height)))
                      ->GetNode()
                      ->AddComponent<engine::Image>();
    image->SetSprite(BarSprite(width, height, color));
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillOrigin(engine::Image::FillOrigin::Left);
    image->SetRaycastTarget(false);
    return image;
}

/// A level number in a disc (`name`) over its shadow (`shadowName`).
engine::Text* LevelBadge(const char* name, const char* shadowName, engine::Node* parent, float x, Vec4 color)
{
    // The shadow comes first to lie under the disc, 6 units lower.
    Picture(shadowName, parent, Vec2(x, -6.0f), Vec2(116.0f), ScreenPicture::Circle, Vec4(0.05f, 0.07f, 0.18f, 0.6f));
    engine::Node* badge = Picture(name, parent, Vec2(x, 0.0f), Vec2(116.0f), ScreenPicture::Circle, color)->GetNode();
    // The text is returned rather than the disc because HudScreen::Awake replaces the "1" with the
    // real level number.
    return Label("Number", badge, Vec2(0.0f, 2.0f), Vec2(96.0f, 80.0f), "1", 60.0f);
}

void BuildBossPanel(engine::Node* parent, HudScreen::Links& links)
{
    // Hangs from the top centre like the top bar, 130 units further down. Both are 120 high, which
    // leaves a gap of 10 between them.
    engine::Node* panel =
        engine::Widget("Boss Health", parent, Vec2(0.5f, 1.0f), Vec2(0.0f, -280.0f), Vec2(640.0f, 120.0f))->GetNode();
    links.healthPointPanel = panel;
    Picture("Boss Icon", panel, Vec2(-300.0f, -22.0f), Vec2(84.0f), ScreenPicture::Skull,
            Vec4(1.0f, 0.92f, 0.9f, 1.0f));
    Label("Boss Label", panel, Vec2(0.0f, 34.0f), Vec2(400.0f, 56.0f), "BOSS", 46.0f);
    // The extra 16 units make a rim of 8 on each side: 576 by 56 around a bar of 560 by 40.
    links.bgForHPpBar = FilledBar("Health Back", panel, Vec2(20.0f, -22.0f), HpWidth + 16, HpHeight + 16,
                                  Vec4(0.08f, 0.05f, 0.12f, 0.85f));
    // Simple draws the backing whole, whatever the fill amount.
    links.bgForHPpBar->SetType(engine::Image::Type::Simple);
    links.hpBar = FilledBar("Health Bar", panel, Vec2(20.0f, -22.0f), HpWidth, HpHeight, palette::Red);
    // Shares the health bar's position and size so that the marks line up with it, and is made
    // after it so that they stay visible on top.
    auto* lines = engine::Widget("Health Lines", panel, engine::Vec2(0.5f), Vec2(20.0f, -22.0f),
                                 Vec2(float(HpWidth), float(HpHeight)))
                      ->GetNode()
                      ->AddComponent<engine::Image>();
    // One line per hit the boss takes.
    lines->SetSprite(BarLinesSprite(HpWidth, HpHeight, 5));
    lines->SetRaycastTarget(false);
    links.linesHPpBar = lines;
}

} // namespace

void BuildHud(ScreensCanvas& canvas)
{
    engine::Node* screen = ScreenRoot("HUD", canvas.root);
    HudScreen::Links links;
    engine::Node* top =
        engine::Widget("Top Bar", screen, Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(float(BarWidth), 120.0f))
            ->GetNode();
    FilledBar("Bar Back", top, Vec2(0.0f), BarWidth + 16, BarHeight + 16, Vec4(0.06f, 0.08f, 0.2f, 0.8f))
        ->SetType(engine::Image::Type::Simple);
    links.bar = FilledBar("Bar", top, Vec2(0.0f), BarWidth, BarHeight, palette::Green);
    // The discs overlap the ends of the backing slightly: one centred at 260 with a radius of 58
    // starts at 202, while the bar ends at 200 and its backing at 208.
    links.currentLevelText = LevelBadge("Current Level", "Current Level Shadow", top, -260.0f, palette::Gold);
    links.nextLevelText = LevelBadge("Next Level", "Next Level Shadow", top, 260.0f, Vec4(0.55f, 0.6f, 0.75f, 1.0f));
    // The three pictures are children of one node, so moving or hiding that node carries the whole
    // marker. The centre is only a starting place; HudScreen::PlaceBossIcon sets the real one.
    engine::RectTransform* boss = engine::Widget("Boss Marker", top, engine::Vec2(0.5f), Vec2(0.0f, 0.0f), Vec2(84.0f));
    Picture("Rim", boss->GetNode(), Vec2(0.0f), Vec2(84.0f), ScreenPicture::Circle, Vec4(0.1f, 0.05f, 0.1f, 1.0f));
    Picture("Back", boss->GetNode(), Vec2(0.0f), Vec2(72.0f), ScreenPicture::Circle, palette::Red);
    Picture("Crown", boss->GetNode(), Vec2(0.0f, 2.0f), Vec2(50.0f), ScreenPicture::Crown, palette::Gold);
    links.bossIcon = boss;
    BuildBossPanel(screen, links);

    engine::Button* restart = IconButton("Restart Button", screen, Vec2(-90.0f, -150.0f), 100.0f,
                                         ScreenPicture::Restart, palette::Navy, [] {});
    // Measured from the top right corner, 90 in and 150 down, level with the top bar.
    restart->GetNode()->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(1.0f), Vec2(1.0f));
    restart->GetNode()->AddComponent<RestartScene>();

    // The links are moved away here, so everything above must have filled them and nothing below
    // may read them.
    auto* hud = screen->AddComponent<HudScreen>(std::move(links));
    hud->SetState(vantrel::GameState::Game);
}

} // namespace game
