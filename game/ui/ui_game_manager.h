#pragma once

#include <array>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/core/game_state.h"
#include "framework/ui/ui_screen.h"

namespace engine
{
class Node;
class Text;
} // namespace engine

namespace game
{

/// The game's screen switcher on the interface root: shows the screen of the current game state (a state
/// without a screen leaves them as they are), shows the money panel in every state but Game, keeps the money
/// label current, and lets the debug tools hide and show the whole interface. Sets the state to Menu when it
/// wakes, so it is added after everything it shows.
class UIGameManager : public engine::Component
{
public:
    struct Links
    {
        engine::Ref<engine::Node> moneyPanel;
        engine::Ref<engine::Text> moneyText;
    };

    explicit UIGameManager(Links links) : links(std::move(links)) {}

    /// Hides the interface root when shown, shows it when hidden (the debug tools' "toggle UI").
    void ActivateDeactivateUI();

    /// The screen of a state, or null.
    vantrel::UIScreen* ScreenOf(vantrel::GameState state) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleGameStateChange(vantrel::GameState gameState);
    void GameCurrencyChange(float amount, float deltaAmount);

    /// The screen slot of a state; null for a value off the list.
    /// Keeps a screen found under this node in the slot of its state (an error for a taken or unknown state).
    void AddScreen(vantrel::UIScreen& screen);
    engine::Ref<vantrel::UIScreen>* SlotOf(vantrel::GameState state);

    static constexpr std::size_t StateCount = std::size_t(vantrel::GameState::LevelFailed) + 1;

    Links links;
    /// The screen of each state, by the state's number.
    std::array<engine::Ref<vantrel::UIScreen>, StateCount> screens;
};

} // namespace game
