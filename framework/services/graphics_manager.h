#pragma once

namespace vantrel
{

/// The launch step of the graphics settings. Its place in the launch order is fixed now; the step itself does
/// nothing until the graphics settings arrive in the build.
class GraphicsManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
