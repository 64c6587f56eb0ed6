#pragma once

namespace game
{

/// The launch step of the progress analytics. Its place in the launch order is fixed now; the step itself does
/// nothing until the progress analytics arrive in the build.
class SpecialAnalyticsManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace game
