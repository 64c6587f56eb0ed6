#pragma once

namespace vantrel
{

/// The launch step of rewarded advertising. Its place in the launch order is fixed now; the step itself does
/// nothing until rewarded advertising arrives in the build.
class AdvertisingManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
