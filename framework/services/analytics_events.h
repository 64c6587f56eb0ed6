#pragma once

// The game's analytics event records. Each is a plain record: the sender fills its properties and hands
// it to AnalyticsManager::SendEvent. They are kept together because they are one catalogue.

#include <cstdint>
#include <string>

#include "framework/services/analytics_event.h"

namespace vantrel
{

/// "level_start" to AppMetrica.
class Level_startEvent : public IAppMetricaEvent
{
public:
    std::int32_t Level_number = 0;
    std::string Level_name;
    std::int32_t Level_count = 0;
    std::int32_t Level_loop = 0;
    std::string Level_type;

    std::string GetEventName() const override { return "level_start"; }
    engine::AnalyticsParameters GetEventParameters() const override;
};

/// "level_finish" to AppMetrica.
class Level_finishEvent : public IAppMetricaEvent
{
public:
    std::int32_t Level_number = 0;
    std::string Level_name;
    std::int32_t Level_count = 0;
    std::string Result;
    std::int32_t Time = 0;
    std::int32_t Progress = 0;
    std::int32_t Continue = 0;
    std::int32_t Level_loop = 0;
    std::string Level_type;

    std::string GetEventName() const override { return "level_finish"; }
    engine::AnalyticsParameters GetEventParameters() const override;
};

/// "rate_us" to AppMetrica.
class Rate_usEvent : public IAppMetricaEvent
{
public:
    std::int32_t Rate_result = 0;
    std::string Show_reason;

    std::string GetEventName() const override { return "rate_us"; }
    engine::AnalyticsParameters GetEventParameters() const override;
};

/// "skin_unlock" to AppMetrica.
class Skin_unlockEvent : public IAppMetricaEvent
{
public:
    std::string Skin_type;
    std::string Skin_rarity;
    std::string Unlock_type;
    std::string Skin_name;

    std::string GetEventName() const override { return "skin_unlock"; }
    engine::AnalyticsParameters GetEventParameters() const override;
};

/// "tutorial" to AppMetrica.
class TutorialEvent : public IAppMetricaEvent
{
public:
    std::string Step_name;

    std::string GetEventName() const override { return "tutorial"; }
    engine::AnalyticsParameters GetEventParameters() const override;
};

/// A milestone with no parameters: to AppsFlyer, and to Firebase by its name alone.
class MilestoneEvent : public IAppsFlyerEvent, public IFirebaseEvent, public IFirebaseParameterlessEvent
{
public:
    std::string GetEventName() const override { return name; }
    engine::AnalyticsParameters GetEventParameters() const override { return {}; }

protected:
    explicit MilestoneEvent(std::string eventName) : name(std::move(eventName)) {}

private:
    std::string name;
};

// Levels reached on the first day and in the first week, and total play time.
struct LevelD030 : MilestoneEvent
{
    LevelD030() : MilestoneEvent("level_d0_30") {}
};
struct LevelD035 : MilestoneEvent
{
    LevelD035() : MilestoneEvent("level_d0_35") {}
};
struct LevelD040 : MilestoneEvent
{
    LevelD040() : MilestoneEvent("level_d0_40") {}
};
struct LevelD750 : MilestoneEvent
{
    LevelD750() : MilestoneEvent("level_d7_50") {}
};
struct LevelD760 : MilestoneEvent
{
    LevelD760() : MilestoneEvent("level_d7_60") {}
};
struct LevelD770 : MilestoneEvent
{
    LevelD770() : MilestoneEvent("level_d7_70") {}
};
struct Playtime500 : MilestoneEvent
{
    Playtime500() : MilestoneEvent("playtime_500") {}
};
struct Playtime800 : MilestoneEvent
{
    Playtime800() : MilestoneEvent("playtime_800") {}
};
struct Playtime1100 : MilestoneEvent
{
    Playtime1100() : MilestoneEvent("playtime_1100") {}
};

} // namespace vantrel
