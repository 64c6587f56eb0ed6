#pragma once

namespace vantrel
{

/// The launch step of the Firebase analytics sink. Its place in the launch order is fixed now; the step itself does
/// nothing until the Firebase analytics sink arrives in the build.
class FirebaseAnalyticsManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
