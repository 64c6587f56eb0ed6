#pragma once

#include "engine/core/component.h"
#include "game/controllers/gather.h"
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
    const GatheredList<PlatformManager>& Platforms() const { return platforms; }
    void SetPlatforms(GatheredList<PlatformManager> value) { platforms = std::move(value); }

    void Awake() override;

private:
    game::LocationData locationData;
    // The platforms are children of this node: they live exactly as long as it does.
    GatheredList<PlatformManager> platforms;
};

} // namespace game
