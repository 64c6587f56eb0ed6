#pragma once

namespace vantrel
{

/// Registers the framework's launch initializers, in the launch table's order, with their
/// dependencies. The application registers its own first (see the game's launch table).
void RegisterFrameworkLaunchInitializers();

} // namespace vantrel
