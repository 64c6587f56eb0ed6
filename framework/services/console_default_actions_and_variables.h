#pragma once

namespace vantrel
{

/// The launch step of the debug console's actions and variables. Its place in the launch order is fixed now; the step
/// itself does nothing until the debug console's actions and variables arrive in the build.
class ConsoleDefaultActionsAndVariables
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
