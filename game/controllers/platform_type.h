#pragma once

#include <cstdint>

namespace game
{

/// The look a platform mesh is built for (same values as LocationType).
enum class PlatformType : std::int32_t
{
    Port = 0,
    City = 1,
    Airport = 2,
};

} // namespace game
