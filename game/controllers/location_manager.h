#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/location_data.h"

namespace game
{

class PlatformManager;

/// The root of a placed location: its look and its platforms in visiting order. The platforms are
/// gathered once, when the component wakes: every active node at or below the root carrying a
/// PlatformManager, depth first, parents before children, siblings in order.
class LocationManager : public engine::Component
{
public:
    explicit LocationManager(game::LocationData data = {}) : locationData(std::move(data)) {}

    const game::LocationData& LocationData() const { return locationData; }
    const std::vector<PlatformManager*>& Platforms() const { return platforms; }
    void SetPlatforms(std::vector<PlatformManager*> value) { platforms = std::move(value); }

    void Awake() override;

private:
    game::LocationData locationData;
    // The platforms are children of this node: they live exactly as long as it does.
    std::vector<PlatformManager*> platforms;
};

} // namespace game
