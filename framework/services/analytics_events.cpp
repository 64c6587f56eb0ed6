/*
 * Turns the fields of the event records into the named parameters that an analytics service
 * reports. Each call builds a new list from the values the fields hold at that moment, so a sender
 * must fill the record before handing it to AnalyticsManager::SendEvent.
 */
#include "framework/services/analytics_events.h"

namespace vantrel
{

engine::AnalyticsParameters Level_startEvent::GetEventParameters() const
{
    return {{"level_number", Level_number},
            {"level_name", Level_name},
            {"level_count", Level_count},
            {"level_loop", Level_loop},
            {"level_type", Level_type}};
}

engine::AnalyticsParameters Level_finishEvent::GetEventParameters() const
{
    // The four outcome parameters stand between level_count and level_loop, and DebugText prints
    // the list in this order.
    return {{"level_number", Level_number},
            {"level_name", Level_name},
            {"level_count", Level_count},
            {"result", Result},
            {"time", Time},
            {"progress", Progress},
            {"continue", Continue},
            {"level_loop", Level_loop},
            {"level_type", Level_type}};
}

engine::AnalyticsParameters Rate_usEvent::GetEventParameters() const
{
    return {{"rate_result", Rate_result}, {"show_reason", Show_reason}};
}

engine::AnalyticsParameters Skin_unlockEvent::GetEventParameters() const
{
    return {
        {"skin_type", Skin_type}, {"skin_rarity", Skin_rarity}, {"unlock_type", Unlock_type}, {"skin_name", Skin_name}};
}

engine::AnalyticsParameters TutorialEvent::GetEventParameters() const
{
    return {{"step_name", Step_name}};
}

} // namespace vantrel
