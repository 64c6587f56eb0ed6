#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/controllers/platform_type.h"

namespace game
{

/// On a platform mesh: gives its renderer the material of the platform's kind in the location's setting.
class PlatformTextureChanger : public engine::Component
{
public:
    /// `textureScale`: repeats of the material's texture across a face (bigger blocks repeat it more).
    explicit PlatformTextureChanger(game::PlatformType type = game::PlatformType::Port,
                                    engine::Vec2 textureScale = engine::Vec2(2.0f))
        : platformType(type), textureScale(textureScale)
    {
    }

    game::PlatformType PlatformType() const { return platformType; }

    void Start() override;

private:
    game::PlatformType platformType;
    engine::Vec2 textureScale;
};

} // namespace game
