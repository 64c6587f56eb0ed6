#pragma once

namespace vantrel
{

/// The launch step of the object pools. Its place in the launch order is fixed now; the step itself does
/// nothing until the object pools arrive in the build.
class PoolingManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
