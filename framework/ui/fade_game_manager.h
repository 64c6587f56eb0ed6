#pragma once

namespace vantrel
{

/// The launch step of the screen fades. Its place in the launch order is fixed now; the step itself does
/// nothing until the screen fades arrive in the build.
class FadeGameManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
