#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_property.h"
#include "engine/ui/widget.h"
#include "game/ui/screen_art.h"

namespace engine
{
class Button;
class Graphic;
class Image;
class Node;
class RectTransform;
class Text;
} // namespace engine

namespace game
{

/// The screens' palette.
namespace palette
{
inline const engine::Vec4 Ink{0.13f, 0.14f, 0.24f, 1.0f};
inline const engine::Vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Vec4 Shade{0.05f, 0.06f, 0.14f, 0.72f};
inline const engine::Vec4 Panel{0.99f, 0.97f, 0.93f, 1.0f};
inline const engine::Vec4 Green{0.20f, 0.78f, 0.36f, 1.0f};
inline const engine::Vec4 Orange{1.0f, 0.58f, 0.12f, 1.0f};
inline const engine::Vec4 Blue{0.20f, 0.52f, 0.98f, 1.0f};
inline const engine::Vec4 Red{0.93f, 0.25f, 0.28f, 1.0f};
inline const engine::Vec4 Gold{1.0f, 0.80f, 0.16f, 1.0f};
inline const engine::Vec4 Grey{0.62f, 0.64f, 0.70f, 1.0f};
inline const engine::Vec4 Navy{0.12f, 0.16f, 0.34f, 0.88f};
} // namespace palette

/// What a button of the screens calls when clicked: its callable is kept inside, so building a screen takes no
/// heap memory for its buttons.
using ClickHandler = engine::Delegate<void()>;

/// Builders of the screens' widgets (`engine::Widget` places a bare one). Positions and sizes are in canvas units
/// (1080×1920), anchored at the centre of the parent.
/// A widget filling its parent.
engine::RectTransform* FullScreen(std::string_view name, engine::Node* parent);
engine::Image* Picture(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                       ScreenPicture picture, engine::Vec4 color = engine::Vec4(1.0f));
/// A rounded panel of the given corner radius.
engine::Image* Rounded(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                       int radius, engine::Vec4 color);
engine::Text* Label(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                    std::string_view text, float fontSize, engine::Vec4 color = palette::White);
/// A glossy rounded button with a caption, a shadow under it and the pop animation; `onClick` is its handler.
engine::Button* TextButton(std::string_view name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size,
                           std::string_view caption, engine::Vec4 color, ClickHandler onClick, float fontSize = 64.0f);
/// A round button showing a white pictogram.
engine::Button* IconButton(std::string_view name, engine::Node* parent, engine::Vec2 position, float diameter,
                           ScreenPicture picture, engine::Vec4 color, ClickHandler onClick);

/// What every button of the screens gives first: a light haptic and the click sound.
void ButtonFeedback();

/// Shows or hides a linked object; an absent one is skipped.
void SetShown(const engine::Ref<engine::Node>& node, bool shown);

/// What the end screens' next and restart buttons do after their feedback: block touches, stop every tween,
/// load the current location and reload the game scene with it.
void ReloadWithCurrentLocation();

/// Blocks touches and shows a rewarded video for the placement; when it closes, `Closed(success)` runs on the
/// screen (which unblocks touches), or touches are unblocked when the screen is gone by then.
void ShowRewardedVideo(const char* placement, std::function<void(bool success)> closed);

/// The widget properties the screens animate.
engine::TweenProperty<engine::Vec2> AnchoredPositionOf(engine::RectTransform* rect);
engine::TweenProperty<float> FillOf(engine::Image* image);
engine::TweenProperty<engine::Vec4> ColourOf(engine::Graphic* graphic);

/// Money as the counter shows it: whole amounts without decimals, others with up to two.
std::string MoneyText(float amount);

} // namespace game
