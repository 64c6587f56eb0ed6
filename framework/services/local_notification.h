#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vantrel
{

/// A duration in 100-nanosecond ticks, the unit of engine::DateTime.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A record the scheduler turns into RepeatTimes + 1 notifications: the first FirstDisplayDelay from
/// now, each next one RepeatDelay after the previous.
class ILocalNotification
{
public:
    virtual ~ILocalNotification() = default;
    virtual std::string Title() const = 0;
    virtual std::string Body() const = 0;
    virtual std::int32_t RepeatTimes() const = 0;
    virtual TimeSpan RepeatDelay() const = 0;
    virtual TimeSpan FirstDisplayDelay() const = 0;
};

} // namespace vantrel
