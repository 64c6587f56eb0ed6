#pragma once

#include "engine/core/component.h"

namespace game
{

/// On a button: stops every running tween and loads the game scene again (the same level, from the menu).
class RestartScene : public engine::Component
{
public:
    void Restart();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
