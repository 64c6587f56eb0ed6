#pragma once

/// The tags the game gives its nodes and tests contacts and hits by. Node names and animator keys are not tags.
namespace game::Tags
{

/// Every body of a robot (and its armor plates).
inline constexpr const char* Enemy = "Enemy";
/// Kills a robot on contact (saws, spikes, flames, rolling dangers).
inline constexpr const char* Deadly = "Deadly";
/// Electrocutes a robot on contact (electric fences).
inline constexpr const char* Electricity = "Electricity";
/// A trigger volume that shocks a robot walking into it.
inline constexpr const char* ElectricShock = "ElectricShock";
/// Throws a robot along the pad's up.
inline constexpr const char* Trampoline = "Trampoline";
/// Both ends of a rope.
inline constexpr const char* EndOfRope = "End Of Rope";

} // namespace game::Tags
