#pragma once

#include "engine/core/component.h"

namespace game
{

/// On the player's hands: dresses them in the worn skin when created, and again on every change of the worn
/// skin while the menu shows (in play the change waits for the next scene load).
class CurrentSkinController : public engine::Component
{
public:
    void ChangeSkin();

    void Awake() override;
    void OnDestroy() override;

private:
    void Dress();
};

} // namespace game
