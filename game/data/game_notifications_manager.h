#pragma once

namespace game
{

/// The launch step of the reminder notifications. Its place in the launch order is fixed now; the step itself does
/// nothing until the reminder notifications arrive in the build.
class GameNotificationsManager
{
public:
    /// Launch initializer.
    static void Initialize() {}
};

} // namespace game
