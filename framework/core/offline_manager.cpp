/*
 * Measures how long the player was away and turns it into a rate from 0 to 1. Going offline saves
 * timestamps, and CheckOfflineThreshold reads them back, at launch and whenever the behaviour runs
 * it as an action. The threshold flag stays set until ResetLastTimeOnline clears it, and it
 * decides whether the earnings timestamp may be overwritten.
 */
#include "framework/core/offline_manager.h"

#include <algorithm>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "framework/core/save_manager.h"
#include "framework/core/vantrel_core.h"
#include "framework/core/vantrel_save_keys.h"

namespace vantrel
{

double OfflineManager::Now()
{
    return engine::DateTime::Now().TotalSeconds();
}

void OfflineManager::Initialize()
{
    auto loaded = engine::Resources::Load<OfflineSettings>(SettingsPath);
    if (loaded)
    {
        settings = loaded.Value();
    }
    else
    {
        engine::Log::Error(loaded.Error());
        settings = {};
    }
    OfflineManagerBehaviour* created = VantrelCore::InitializeManagerBehaviour<OfflineManagerBehaviour>();
    created->SetActions(&ProcessGoToOfflineAction, &CheckOfflineThreshold);
    behaviour = created;
    CheckOfflineThreshold();
}

void OfflineManager::CheckOfflineThreshold()
{
    const double now = Now();
    // With nothing saved yet, both times default to now, so the time away comes out as 0.
    lastTimeOnlineEarnings = SaveManager::Load(VantrelSaveKeys::LastTimeOnlineEarnings, now);
    lastTimeOnline = SaveManager::Load(VantrelSaveKeys::LastTimeOnline, now);
    // Subtracted as doubles first, since a float could not hold large second counts exactly.
    offlineTime = float(now - lastTimeOnline);
    if (offlineTime >= float(settings.MinDeltaSeconds()))
    {
        isOfflineThresholdPassed = true;
    }
    // A zero maximum would divide 0 by 0; with no earnings window the rate is simply 0.
    const float maxDelta = float(settings.MaxDeltaSeconds());
    // With a maximum of 7200 seconds, 1800 seconds away gives 0.25 and 9000 is clamped to 1; a
    // clock set back gives 0.
    offlineTimeRate = maxDelta > 0 ? std::clamp(float(now - lastTimeOnlineEarnings), 0.0f, maxDelta) / maxDelta : 0.0f;
    OnReturnToOnline.Raise();
    if (settings.MaxDeltaSeconds() >= 1 && isOfflineThresholdPassed)
    {
        OnOfflineThresholdPassed.Raise();
    }
}

void OfflineManager::ProcessGoToOfflineAction()
{
    const double now = Now();
    SaveManager::Save(VantrelSaveKeys::LastTimeOnline, now);
    // Once the threshold has passed, the earlier earnings time is kept, so further short absences
    // do not restart the earnings window.
    if (!isOfflineThresholdPassed)
    {
        SaveManager::Save(VantrelSaveKeys::LastTimeOnlineEarnings, now);
    }
    OnGoToOffline.Raise();
}

void OfflineManager::ResetLastTimeOnline()
{
    isOfflineThresholdPassed = false;
    SaveManager::Delete(VantrelSaveKeys::LastTimeOnlineEarnings);
}

void OfflineManager::ResetForTests()
{
    settings = {};
    lastTimeOnline = 0;
    lastTimeOnlineEarnings = 0;
    isOfflineThresholdPassed = false;
    offlineTime = 0;
    offlineTimeRate = 0;
    behaviour.Reset();
    OnGoToOffline.Clear();
    OnReturnToOnline.Clear();
    OnOfflineThresholdPassed.Clear();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::OfflineManager", &OfflineManager::ResetForTests);
} // namespace

} // namespace vantrel
