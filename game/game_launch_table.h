#pragma once

namespace game
{

/// Registers every launch initializer of the application in the launch table's order: the
/// game's three managers, then the framework's. Call once, before VantrelCore::Initialize.
void RegisterLaunchTable();

} // namespace game
