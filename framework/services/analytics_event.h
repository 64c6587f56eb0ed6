#pragma once

// The analytics contracts. They are small and only make sense together, so they share this header:
// an event record implements IAnalyticsEvent and one routing marker per service that receives it.

#include <string>

#include "engine/services/analytics_value.h"

namespace vantrel
{

/// Every analytics event record.
class IAnalyticsEvent
{
public:
    virtual ~IAnalyticsEvent() = default;
    virtual std::string GetEventName() const = 0;
    /// Built anew on each call, in the order the parameters were added.
    virtual engine::AnalyticsParameters GetEventParameters() const = 0;
};

/// Routing markers: an event goes to every service whose marker it carries.
class IAppMetricaEvent : public virtual IAnalyticsEvent
{
};
class IAppsFlyerEvent : public virtual IAnalyticsEvent
{
};
class IFacebookEvent : public virtual IAnalyticsEvent
{
};
class IFirebaseEvent : public virtual IAnalyticsEvent
{
};

/// Firebase logs the event by its name alone.
class IFirebaseParameterlessEvent
{
public:
    virtual ~IFirebaseParameterlessEvent() = default;
    virtual std::string GetEventName() const = 0;
};

/// Firebase logs the event as revenue, through its predefined purchase event.
class IRevenueEvent
{
public:
    virtual ~IRevenueEvent() = default;
    virtual std::string RevenueCurrency() const = 0;
    virtual float RevenueValue() const = 0;
    virtual std::string RevenueItemId() const = 0;
    virtual std::string RevenueAffiliation() const = 0;
    virtual std::string RevenueTransactionId() const = 0;
    virtual std::string RevenueLocation() const = 0;
};

} // namespace vantrel
