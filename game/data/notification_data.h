#pragma once

#include <string>

namespace game
{

/// The text of one reminder notification (emoji are plain text). The schedule record of the reminder
/// planner is a different type.
struct NotificationData
{
    std::string Title;
    std::string Body;
};

} // namespace game
