#pragma once

#include "engine/core/multicast.h"

namespace engine
{

class Runtime;

/// A runtime system that shows the local notifications falling due while the game runs: once a
/// real second it asks LocalNotificationService to show what is due on the local clock.
class NotificationDisplay
{
public:
    explicit NotificationDisplay(Runtime& runtime);
    ~NotificationDisplay();
    NotificationDisplay(const NotificationDisplay&) = delete;
    NotificationDisplay& operator=(const NotificationDisplay&) = delete;

private:
    void Poll();

    Runtime& runtime;
    Multicast<>::Handler handler;
    double nextCheck = 0;
};

} // namespace engine
