#pragma once

namespace game
{

/// The launch step of the progression store. Its place in the launch order is fixed now; the step itself does
/// nothing until the progression store arrives in the build.
class GameDataManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace game
