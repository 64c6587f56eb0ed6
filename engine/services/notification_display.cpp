/*
 * Subscribes a poll to the runtime's input event from construction to destruction, and lets it
 * through to the notification service at most once per real second.
 */
#include "engine/services/notification_display.h"

#include "engine/core/date_time.h"
#include "engine/services/local_notification_service.h"
#include "engine/time/runtime.h"

namespace engine
{

NotificationDisplay::NotificationDisplay(Runtime& owner) : runtime(owner)
{
    handler = runtime.OnInput.Add([this] { Poll(); });
}

NotificationDisplay::~NotificationDisplay()
{
    // The handler captures `this`, so it must not outlive the object.
    runtime.OnInput.Remove(handler);
}

void NotificationDisplay::Poll()
{
    const double now = runtime.GetClock().realTime;
    if (now < nextCheck)
    {
        return;
    }
    nextCheck = now + 1.0;
    LocalNotificationService::ShowDue(DateTime::Now());
}

} // namespace engine
