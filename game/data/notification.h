#pragma once

#include <string>

#include "framework/services/local_notification.h"

namespace game
{

/// One reminder as the framework's scheduler takes it: shown once, FirstDisplayDelay from the moment it was
/// planned.
class Notification : public vantrel::ILocalNotification
{
public:
    Notification(std::string title, std::string body, vantrel::TimeSpan firstDisplayDelay)
        : title(std::move(title)), body(std::move(body)), firstDisplayDelay(firstDisplayDelay)
    {
    }

    std::string Title() const override { return title; }
    std::string Body() const override { return body; }
    std::int32_t RepeatTimes() const override { return 0; }
    vantrel::TimeSpan RepeatDelay() const override { return vantrel::TimeSpan::zero(); }
    vantrel::TimeSpan FirstDisplayDelay() const override { return firstDisplayDelay; }

private:
    std::string title;
    std::string body;
    vantrel::TimeSpan firstDisplayDelay;
};

} // namespace game
