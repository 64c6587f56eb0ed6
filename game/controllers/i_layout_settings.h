#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game
{

/// A component of a placed template that takes the per-instance settings written in the location file (an
/// object; empty when the file gives none). Called once, after the instance is placed and before it wakes.
class ILayoutSettings
{
public:
    virtual ~ILayoutSettings() = default;
    virtual void ApplyLayoutSettings(const nlohmann::json& settings) = 0;
};

} // namespace game
