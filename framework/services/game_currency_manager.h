#pragma once

namespace vantrel
{

/// The launch step of the money store. Its place in the launch order is fixed now; the step itself does
/// nothing until the money store arrives in the build.
class GameCurrencyManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace vantrel
