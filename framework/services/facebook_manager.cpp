/*
 * Connects the analytics dispatcher to the Facebook service: launch creates the activation
 * behaviour and then subscribes SendEvent, which passes on the name and parameters of each routed
 * event.
 */
#include "framework/services/facebook_manager.h"

#include "engine/core/reset_registry.h"
#include "engine/services/facebook_service.h"
#include "framework/core/vantrel_core.h"
#include "framework/services/analytics_manager.h"

namespace vantrel
{

void FacebookManager::Initialize()
{
    behaviour = VantrelCore::InitializeManagerBehaviour<FacebookManagerBehaviour>();
    AnalyticsManager::Subscribe<IFacebookEvent>(&SendEvent);
}

void FacebookManager::SendEvent(const IFacebookEvent& event)
{
    // The service is looked up for each event, so no reference to it is kept here.
    engine::FacebookService::Current().LogAppEvent(event.GetEventName(), event.GetEventParameters());
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::FacebookManager", &FacebookManager::ResetForTests);
} // namespace

} // namespace vantrel
