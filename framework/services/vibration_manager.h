#pragma once

namespace vantrel
{

/// The launch step of the haptics switch. Its place in the launch order is fixed now; the step itself does
/// nothing until the haptics switch arrives in the build.
class VibrationManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
