#pragma once

namespace vantrel
{

/// The launch step of the Facebook analytics sink. Its place in the launch order is fixed now; the step itself does
/// nothing until the Facebook analytics sink arrives in the build.
class FacebookManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
