#pragma once

#include "engine/core/component.h"
#include "game/controllers/platform_type.h"

namespace game
{

/// On a platform mesh: gives its renderer the material of the platform's kind in the location's setting.
class PlatformTextureChanger : public engine::Component
{
public:
    explicit PlatformTextureChanger(game::PlatformType type = game::PlatformType::Port) : platformType(type) {}

    game::PlatformType PlatformType() const { return platformType; }

    void Start() override;

private:
    game::PlatformType platformType;
};

} // namespace game
