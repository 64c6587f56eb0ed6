#pragma once

namespace vantrel
{

/// The launch step of the analytics settings. Its place in the launch order is fixed now; the step itself does
/// nothing until the analytics settings arrive in the build.
class AnalyticsManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
