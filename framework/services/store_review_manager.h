#pragma once

namespace vantrel
{

/// The launch step of the store review prompt. Its place in the launch order is fixed now; the step itself does
/// nothing until the store review prompt arrives in the build.
class StoreReviewManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
