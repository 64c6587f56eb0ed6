#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include "engine/core/component.h"

namespace engine
{
class Node;
}

namespace game
{

/// Four planes flying closed loops through the scene from its start, whatever platform the player is on:
/// plane n follows a closed Catmull-Rom curve through the waypoints of loop n (10 subdivisions a segment),
/// 30 s a lap at constant speed, turned to look 1% of the loop ahead. When it wakes the group moves up to the
/// location's root, so that hiding the platform it was placed on does not hide the sky.
class PlaneController : public engine::Component
{
public:
    static constexpr int PlaneCount = 4;
    static constexpr float LapTime = 30.0f;
    static constexpr float LookAhead = 0.01f;
    static constexpr int Subdivisions = 10;

    struct Settings
    {
        /// The waypoints of each loop.
        std::array<std::vector<engine::Ref<engine::Node>>, PlaneCount> wayPoints;
        std::array<engine::Ref<engine::Node>, PlaneCount> planes;
    };

    PlaneController() = default;
    explicit PlaneController(Settings settings) : settings(std::move(settings)) {}

    const Settings& GetSettings() const { return settings; }
    /// Replaces loop n's waypoints' placement (relative to the group), before the group wakes.
    void SetLoop(std::size_t n, const std::vector<engine::Vec3>& points);

    void Awake() override;

private:
    Settings settings;
};

} // namespace game
