#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{

class Node;
class Text;
class Button;

/// The full-screen "rewarded video" of the local ad network: a dark page over everything with a
/// countdown, a close button (top right) and a tap area that counts as a click on the ad.
class RewardedVideoOverlay : public Component
{
public:
    /// Builds the overlay as a new root node that survives scene loads; its buttons call the handlers.
    static RewardedVideoOverlay* Create(std::function<void()> onClick, std::function<void()> onClose);

    /// Shows the seconds left ("Reward in 3"); 0 or less shows "Reward earned".
    void SetRemainingSeconds(double seconds);
    /// A show that never closes hides its close button and freezes its countdown.
    void SetStuck();
    /// Taps on the ad and on the close button, as the pointer would.
    void TapAd();
    void TapClose();
    std::string_view CountdownText() const;
    bool CloseVisible() const;

private:
    Ref<Text> countdown;
    Ref<Button> clickArea;
    Ref<Button> closeButton;
};

} // namespace engine
