#pragma once

namespace vantrel
{

/// The launch step of the AppsFlyer analytics sink. Its place in the launch order is fixed now; the step itself does
/// nothing until the AppsFlyer analytics sink arrives in the build.
class AppsFlyerManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
