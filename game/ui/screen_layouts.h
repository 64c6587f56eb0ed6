#pragma once

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "game/ui/screen_widgets.h"

namespace engine
{
class RectTransform;
class Text;
} // namespace engine

namespace game
{

/// The parts of the screens' canvas shared by the screen builders.
struct ScreensCanvas
{
    engine::Node* root = nullptr;
    engine::Ref<engine::Node> moneyPanel;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::RectTransform> moneyCounter;
};

/// Path of the coin widget the money animation flies.
inline constexpr const char* CoinTemplatePath = "UI/Coin";

/// A click handler calling `Method` on the component of type T that `owner` carries when the button is clicked
/// (screens get their component after their buttons are built).
template <typename T, auto Method, typename... Args>
ClickHandler Handler(engine::Node* owner, Args... args)
{
    return [node = engine::Ref<engine::Node>(owner), args...]
    {
        if (engine::Node* n = node.Get())
        {
            if (T* component = n->GetComponent<T>())
            {
                (component->*Method)(args...);
            }
        }
    };
}

/// A screen's root: full screen and hidden until its state shows it.
engine::Node* ScreenRoot(const char* name, engine::Node* parent);

void BuildMainMenu(ScreensCanvas& canvas);
/// The shop panel under the menu's screen, hidden until the shop button shows it; `coveredContent` (the menu's
/// main content) hides while the shop shows.
engine::Node* BuildShop(engine::Node* menuScreen, engine::Node* coveredContent);
/// The special skin reward panel on the main menu's screen (hidden until play opens it).
engine::Node* BuildSpecialSkinPanel(engine::Node* screen);
void BuildHud(ScreensCanvas& canvas);
void BuildLevelComplete(ScreensCanvas& canvas);
void BuildLevelFailed(ScreensCanvas& canvas);

} // namespace game
