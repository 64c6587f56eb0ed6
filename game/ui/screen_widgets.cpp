/*
 * Builds the small widgets that the screens are put together from, and holds a few actions and
 * tween bindings they share. The builders stack: Picture, Rounded and Label each make one node
 * with one graphic, while TextButton and IconButton combine them under a parent node that carries
 * the Button and its animation. Within a button only the face takes touches, and children are
 * drawn in the order they are created, so the order of the calls is also the layering.
 */
#include "game/ui/screen_widgets.h"

#include <cmath>
#include <cstdio>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/button_animation.h"
#include "game/ui/deactivate_touch_manager.h"

namespace game
{

engine::RectTransform* FullScreen(std::string_view name, engine::Node* parent)
{
    engine::RectTransform* rect =
        engine::Widget(name, parent, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(0.0f));
    rect->Stretch();
    return rect;
}

engine::Image* Picture(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                       ScreenPicture picture, engine::Vec4 color)
{
    auto* image =
        engine::Widget(name, parent, engine::Vec2(0.5f), position, size)->GetNode()->AddComponent<engine::Image>();
    image->SetSprite(PictureSprite(picture));
    image->SetColor(color);
    // Pictures are decoration and let touches through to what lies beneath; a caller that needs
    // one to be touchable turns this back on, as IconButton does for its face.
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Rounded(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                       int radius, engine::Vec4 color)
{
    auto* image =
        engine::Widget(name, parent, engine::Vec2(0.5f), position, size)->GetNode()->AddComponent<engine::Image>();
    image->SetSprite(RoundedSprite(radius));
    // Slicing uses the borders stored in RoundedSprite, so the corners stay round at any size; a
    // plain stretch would distort them.
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

engine::Text* Label(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                    std::string_view text, float fontSize, engine::Vec4 color)
{
    auto* label =
        engine::Widget(name, parent, engine::Vec2(0.5f), position, size)->GetNode()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* TextButton(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                           std::string_view caption, engine::Vec4 color, ClickHandler onClick, float fontSize)
{
    engine::Node* node = engine::Widget(name, parent, engine::Vec2(0.5f), position, size)->GetNode();
    // Corners follow the height: a button 200 high gets a radius of 60. Base and face share the
    // value, so their outlines match.
    const int radius = int(size.y * 0.3f);
    // Drawn in child order: the darker base a little lower, the glossy face over it, the caption on top.
    Rounded("Base", node, engine::Vec2(0.0f, -12.0f), size, radius,
            engine::Vec4(color.x * 0.6f, color.y * 0.6f, color.z * 0.6f, 1.0f))
        ->SetRaycastTarget(false);
    engine::Image* face = Rounded("Face", node, engine::Vec2(0.0f), size, radius, color);
    // Replaces the flat sprite that Rounded has just set. The image stays sliced, and the glossy
    // sprite has the same borders for the same radius, so only the shading changes.
    face->SetSprite(GlossySprite(radius, 0.82f));
    Label("Label", node, engine::Vec2(0.0f, 4.0f), size - engine::Vec2(40.0f, 10.0f), caption, fontSize);
    auto* button = node->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->OnClick.Add(std::move(onClick));
    node->AddComponent<ButtonAnimation>(ButtonAnimationType::AllSide);
    return button;
}

engine::Button* IconButton(std::string_view name, engine::Node* parent, engine::Vec2 position, float diameter,
                           ScreenPicture picture, engine::Vec4 color, ClickHandler onClick)
{
    engine::Node* node = engine::Widget(name, parent, engine::Vec2(0.5f), position, engine::Vec2(diameter))->GetNode();
    Picture("Shadow", node, engine::Vec2(0.0f, -8.0f), engine::Vec2(diameter), ScreenPicture::Circle,
            engine::Vec4(color.x * 0.6f, color.y * 0.6f, color.z * 0.6f, 1.0f));
    engine::Image* face =
        Picture("Face", node, engine::Vec2(0.0f), engine::Vec2(diameter), ScreenPicture::Circle, color);
    // Picture switched this off; without it the button would have no graphic that receives
    // touches, as shadow and icon stay off.
    face->SetRaycastTarget(true);
    Picture("Icon", node, engine::Vec2(0.0f), engine::Vec2(diameter * 0.56f), picture);
    auto* button = node->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->OnClick.Add(std::move(onClick));
    node->AddComponent<ButtonAnimation>(ButtonAnimationType::AllSide);
    return button;
}

void ButtonFeedback()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::ButtonAudio, 1.0f);
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown)
{
    if (engine::Node* n = node.Get())
    {
        n->SetActive(shown);
    }
}

void ReloadWithCurrentLocation()
{
    // Touches are blocked first, so no second tap can start another reload while this one is under
    // way.
    DeactivateTouchManager::DeactivateTouch();
    engine::TweenManager::Current().KillAll();
    // Has to precede the hook, because the scene is reloaded with the location loaded here.
    GameDataManager::LoadLocation();
    GameDataManager::ReloadSceneHook.Raise();
}

void ShowRewardedVideo(const char* placement, std::function<void(bool success)> closed)
{
    // Nothing in this function lifts the block again; that belongs to what happens once the video
    // closes, so `closed` must take care of it.
    DeactivateTouchManager::DeactivateTouch();
    vantrel::AdvertisingManager::ShowRewardedAd(placement, std::move(closed));
}

engine::TweenProperty<engine::Vec2> AnchoredPositionOf(engine::RectTransform* rect)
{
    // Getter and setter are template arguments fixed at compile time; only the object is passed at
    // run time. The two bindings below follow the same pattern.
    return engine::BindProperty<&engine::RectTransform::AnchoredPosition, &engine::RectTransform::SetAnchoredPosition>(
        rect);
}

engine::TweenProperty<float> FillOf(engine::Image* image)
{
    return engine::BindProperty<&engine::Image::FillAmount, &engine::Image::SetFillAmount>(image);
}

engine::TweenProperty<engine::Vec4> ColourOf(engine::Graphic* graphic)
{
    return engine::BindProperty<&engine::Graphic::Color, &engine::Graphic::SetColor>(graphic);
}

std::string MoneyText(float amount)
{
    // Room for the longest float: a sign, 39 digits, the point, two decimals and the terminator
    // make 44.
    char text[48];
    // The size limit keeps the cast to long long within range. Infinity fails it and NaN fails the
    // comparison before it, so neither reaches the cast.
    if (std::floor(amount) == amount && std::fabs(amount) < 1e15f)
    {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(amount));
        return text;
    }
    std::snprintf(text, sizeof text, "%.2f", double(amount));
    std::string shown = text;
    // Drops zeros from the decimals only, since the point ends the loop at the latest: 10.50
    // becomes 10.5, and 3.25 stays as it is.
    while (shown.back() == '0')
    {
        shown.pop_back();
    }
    return shown;
}

} // namespace game
