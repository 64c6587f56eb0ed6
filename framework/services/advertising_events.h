#pragma once

// The rewarded-advertising analytics records: the three video events, ad revenue and the
// watched-video milestones.

#include <string>

#include "framework/services/analytics_events.h"

namespace vantrel
{

/// The common record of the video events, to AppMetrica.
class VideoAdsEvent : public IAppMetricaEvent
{
public:
    std::string AdType = "rewarded";
    std::string Placement;
    std::string Result;
    /// Whether the device had any internet reachability when the event was made.
    bool Connection = false;

    engine::AnalyticsParameters GetEventParameters() const override
    {
        return {{"ad_type", AdType}, {"placement", Placement}, {"result", Result}, {"connection", Connection}};
    }
};

class VideoAdsAvailableEvent : public VideoAdsEvent
{
public:
    std::string GetEventName() const override { return "video_ads_available"; }
};

class VideoAdsStartedEvent : public VideoAdsEvent
{
public:
    std::string GetEventName() const override { return "video_ads_started"; }
};

class VideoAdsWatchEvent : public VideoAdsEvent
{
public:
    std::string GetEventName() const override { return "video_ads_watch"; }
};

/// Revenue of one shown ad, to Firebase as its purchase event. Its own name is empty.
class AdRevenuePaidEvent : public IFirebaseEvent, public IRevenueEvent
{
public:
    std::string Currency = "USD";
    float Price = 0;
    std::string ItemId;
    std::string Affiliation;
    std::string TransactionId;
    std::string Location;

    std::string GetEventName() const override { return ""; }
    engine::AnalyticsParameters GetEventParameters() const override { return {}; }

    std::string RevenueCurrency() const override { return Currency; }
    float RevenueValue() const override { return Price; }
    std::string RevenueItemId() const override { return ItemId; }
    std::string RevenueAffiliation() const override { return Affiliation; }
    std::string RevenueTransactionId() const override { return TransactionId; }
    std::string RevenueLocation() const override { return Location; }
};

// Rewarded videos watched to their reward within the first day and the first week.
struct AdsWatchedD0C8 : MilestoneEvent
{
    AdsWatchedD0C8() : MilestoneEvent("ads_watched_d0_8") {}
};
struct AdsWatchedD0C15 : MilestoneEvent
{
    AdsWatchedD0C15() : MilestoneEvent("ads_watched_d0_15") {}
};
struct AdsWatchedD0C20 : MilestoneEvent
{
    AdsWatchedD0C20() : MilestoneEvent("ads_watched_d0_20") {}
};
struct AdsWatchedD7C10 : MilestoneEvent
{
    AdsWatchedD7C10() : MilestoneEvent("ads_watched_d7_10") {}
};
struct AdsWatchedD7C20 : MilestoneEvent
{
    AdsWatchedD7C20() : MilestoneEvent("ads_watched_d7_20") {}
};
struct AdsWatchedD7C30 : MilestoneEvent
{
    AdsWatchedD7C30() : MilestoneEvent("ads_watched_d7_30") {}
};

} // namespace vantrel
