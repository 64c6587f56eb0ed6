#pragma once

namespace vantrel
{

/// The launch step of the AppMetrica analytics sink. Its place in the launch order is fixed now; the step itself does
/// nothing until the AppMetrica analytics sink arrives in the build.
class AppMetricaManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
