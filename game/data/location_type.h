#pragma once

namespace game
{

/// Kind of a location; picks the platform materials. Stored as int.
enum class LocationType
{
    Port = 0,
    City = 1,
    Airport = 2,
};

} // namespace game
