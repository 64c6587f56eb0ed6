/*
 * Takes one rewarded video at a time from SDK start to reward. The SDK's ready callback leads to
 * InitializeAds, directly or through the consent dialog, and that subscribes the ad callbacks and
 * schedules the first load. ShowRewardedAd uses up the loaded video, stops game time and parks the
 * caller's callback; the closed or display-failed handler then requests the next video, reports
 * the outcome and gives game time back. The handlers share static state: availability, placement,
 * the click and reward flags and the parked callback.
 */
#include "framework/services/advertising_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/debug/debug_console.h"
#include "engine/services/device.h"
#include "engine/time/time.h"
#include "framework/core/save_manager.h"
#include "framework/core/vantrel_core.h"
#include "framework/core/vantrel_save_keys.h"
#include "framework/services/advertising_events.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/user_consent_dialog.h"

namespace vantrel
{

namespace
{

// The Event type supplies the event name; the fields filled here are common to the video events.
// Reachability is sampled at each send, so two events of one show can differ in it.
template <typename Event>
void SendVideoEvent(const std::string& placement, const char* result)
{
    Event event;
    event.AdType = "rewarded";
    event.Placement = placement;
    event.Result = result;
    event.Connection = engine::Device::HasInternetReachability();
    AnalyticsManager::SendEvent(event);
}

} // namespace

void AdvertisingManager::Initialize()
{
    if (!settingsFromTest)
    {
        auto loaded = engine::Resources::Load<AdvertisingSettings>(SettingsPath);
        if (!loaded)
        {
            engine::Log::Error(loaded.Error());
        }
        // A failed load leaves default settings in place and start-up goes on.
        settings = loaded ? loaded.Value() : AdvertisingSettings{};
    }
    AdvertisingManagerBehaviour* behaviour = VantrelCore::InitializeManagerBehaviour<AdvertisingManagerBehaviour>();
    behaviour->SetRewardedLoadAction(&LoadRewardedAd);
    advertisingManagerBehaviour = behaviour;
    UserConsentDialog::RegisterTemplate();

    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (!network)
    {
        engine::Log::Error("Advertising: no ad network is running; no rewarded videos this run");
        return;
    }
    // Subscribed before Initialize is called, so a ready callback raised during that call is not
    // missed.
    network->OnSdkInitialized.Add(engine::Delegate<void(engine::AdSdkConfiguration)>::Bind<&HandleSdkInitialization>());
    network->SetSdkKey(settings.AppId());
    network->Initialize();
}

void AdvertisingManager::HandleSdkInitialization(engine::AdSdkConfiguration configuration)
{
    // Only the key's presence counts, not its value; RequireGDPR writes it when the user agrees.
    // The dialog is needed only on Android, with no saved consent and an SDK state other than
    // DoesNotApply.
    const bool consentSaved = SaveManager::Exists(UserConsentKey);
    if (!engine::Device::IsAndroid())
    {
        InitializeAds();
    }
    else if (consentSaved || configuration.consentDialogState == engine::ConsentDialogState::DoesNotApply)
    {
        InitializeAds();
    }
    else
    {
        RequireGDPR();
    }
}

void AdvertisingManager::RequireGDPR()
{
    engine::Node* node = engine::Templates::Instantiate(UserConsentDialog::TemplatePath);
    UserConsentDialog* dialog = node ? node->GetComponent<UserConsentDialog>() : nullptr;
    if (!dialog)
    {
        engine::Log::Error("Advertising: the consent dialog could not be made; ads stay off");
        return;
    }
    // A scene load while the dialog waits must not take it away: consent could then never be given.
    node->MarkSurvivesSceneLoad();
    dialog->Initialize(
        []
        {
            // Saved first, so the next launch finds the key and goes straight to InitializeAds.
            SaveManager::Save(UserConsentKey, true);
            if (engine::AdNetwork* network = engine::AdNetwork::Current())
            {
                network->SetHasUserConsent(true);
            }
            InitializeAds();
        });
}

void AdvertisingManager::InitializeAds()
{
    if (isConsentReceived)
    {
        return; // the rewarded handlers are subscribed once
    }
    // The behaviour's routine waits for this flag before raising ConsentReceived. It is set even
    // when rewarded ads are switched off or no network is running.
    isConsentReceived = true;
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (settings.UseRewardedAds() && network)
    {
        using engine::AdError;
        using engine::AdInfo;
        network->OnRewardedAdLoaded.Add(engine::Delegate<void(std::string, AdInfo)>::Bind<&OnRewardedAdLoaded>());
        network->OnRewardedAdLoadFailed.Add(
            engine::Delegate<void(std::string, AdError)>::Bind<&OnRewardedAdLoadFailed>());
        network->OnRewardedAdDisplayFailed.Add(
            engine::Delegate<void(std::string, AdError, AdInfo)>::Bind<&OnRewardedAdFailedToDisplay>());
        network->OnRewardedAdClicked.Add(engine::Delegate<void(std::string, AdInfo)>::Bind<&OnRewardedAdClicked>());
        network->OnRewardedAdHidden.Add(engine::Delegate<void(std::string, AdInfo)>::Bind<&OnRewardedAdClosed>());
        network->OnRewardedAdReceivedReward.Add(
            engine::Delegate<void(std::string, AdInfo)>::Bind<&OnRewardedAdReceivedReward>());
        network->OnRewardedAdRevenuePaid.Add(
            engine::Delegate<void(std::string, AdInfo)>::Bind<&OnAdRevenuePaidEvent>());
        if (AdvertisingManagerBehaviour* behaviour = advertisingManagerBehaviour.Get())
        {
            behaviour->LoadRewardedAdAfter(FirstLoadDelay);
        }
    }
    engine::DebugConsole::RegisterAction(MediationDebuggerLabel,
                                         []
                                         {
                                             if (engine::AdNetwork* current = engine::AdNetwork::Current())
                                             {
                                                 current->ShowMediationDebugger();
                                             }
                                         });
}

void AdvertisingManager::LoadRewardedAd()
{
    engine::Log::Info("Load Rewarded Ad");
    if (engine::AdNetwork* network = engine::AdNetwork::Current())
    {
        network->LoadRewardedAd(settings.RewardedAdUnit());
    }
}

void AdvertisingManager::OnRewardedAdLoaded(std::string, engine::AdInfo)
{
    engine::Log::Info("Rewarded Ad Available");
    isRewardedAdAvailable = true;
}

// Each failed load schedules another after AdLoadDelay, so the tries go on at that pace until one
// succeeds.
void AdvertisingManager::OnRewardedAdLoadFailed(std::string, engine::AdError)
{
    engine::Log::Info("Rewarded Ad Load failed");
    if (AdvertisingManagerBehaviour* behaviour = advertisingManagerBehaviour.Get())
    {
        behaviour->LoadRewardedAdAfter(settings.AdLoadDelay());
    }
}

void AdvertisingManager::ShowRewardedAd(const std::string& placement, RewardedAdClosedDelegate onRewardedAdClosed)
{
    rewardedAdPlacement = placement;
    // Sent for every request, and before the flag is cleared below, so it reports what the player
    // actually met.
    SendVideoEvent<VideoAdsAvailableEvent>(placement, isRewardedAdAvailable ? "success" : "not_available");
    if (!isRewardedAdAvailable)
    {
        if (onRewardedAdClosed)
        {
            onRewardedAdClosed(false);
        }
        return;
    }
    // The loaded video is spent here: further requests get false until OnRewardedAdLoaded sets the
    // flag again. The click and reward flags are cleared with it, or the previous video's outcome
    // would count for this one.
    isRewardedAdAvailable = false;
    isLastRewardedAdClicked = false;
    isLastRewardedAdSuccessful = false;
    // The callback is parked and the time stopped before the network is asked to show, so a close
    // or failure raised inside that call finds both ready to be undone.
    onRewardedAdClosedEvent = std::move(onRewardedAdClosed);
    HandleAdDisplay();
    SendVideoEvent<VideoAdsStartedEvent>(placement, "start");
    if (engine::AdNetwork* network = engine::AdNetwork::Current())
    {
        network->ShowRewardedAd(settings.RewardedAdUnit(), placement);
    }
}

void AdvertisingManager::OnRewardedAdClicked(std::string, engine::AdInfo)
{
    isLastRewardedAdClicked = true;
}

// Only notes the reward; the count and the caller's callback wait for OnRewardedAdClosed, which
// reads this flag. The reward must therefore arrive before the close to be honoured.
void AdvertisingManager::OnRewardedAdReceivedReward(std::string, engine::AdInfo)
{
    isLastRewardedAdSuccessful = true;
}

void AdvertisingManager::OnRewardedAdClosed(std::string, engine::AdInfo)
{
    // A click outranks a reward in analytics only: a video both clicked and watched is sent as
    // "clicked", yet it still raises the counter and gives the caller true.
    const char* result = isLastRewardedAdClicked ? "clicked" : isLastRewardedAdSuccessful ? "watched" : "canceled";
    SendVideoEvent<VideoAdsWatchEvent>(rewardedAdPlacement, result);
    LoadRewardedAd();
    if (isLastRewardedAdSuccessful)
    {
        IncrementAdsWatchCounter();
    }
    FinishPendingCallback(isLastRewardedAdSuccessful);
    HandleAdHide();
}

// Ends a show that never appeared: the same steps as a close, but the result is "failed", the
// caller gets false and the counter stays as it was.
void AdvertisingManager::OnRewardedAdFailedToDisplay(std::string, engine::AdError, engine::AdInfo)
{
    SendVideoEvent<VideoAdsWatchEvent>(rewardedAdPlacement, "failed");
    LoadRewardedAd();
    FinishPendingCallback(false);
    HandleAdHide();
}

void AdvertisingManager::FinishPendingCallback(bool success)
{
    // Moved out and cleared before the call, so a second close or failure for the same show finds
    // nothing to run. The explicit null is needed because a moved-from std::function is left in an
    // unspecified state.
    RewardedAdClosedDelegate callback = std::move(onRewardedAdClosedEvent);
    onRewardedAdClosedEvent = nullptr;
    if (callback)
    {
        callback(success);
    }
}

// Fits ad data into purchase fields: the ad unit is the item, the network name the affiliation and
// the placement the transaction id. The location is empty when no network is running.
void AdvertisingManager::OnAdRevenuePaidEvent(std::string, engine::AdInfo info)
{
    AdRevenuePaidEvent event;
    event.Currency = "USD";
    event.Price = float(info.revenue);
    event.ItemId = info.adUnitIdentifier;
    event.Affiliation = info.networkName;
    event.TransactionId = info.placement;
    engine::AdNetwork* network = engine::AdNetwork::Current();
    event.Location = network ? network->Configuration().countryCode : "";
    AnalyticsManager::SendEvent(event);
}

void AdvertisingManager::HandleAdDisplay()
{
    // Read before the scale is set to 0, or the game would stay stopped afterwards. A game running
    // at 2 stores 2, drops to 0 and returns to 2 in HandleAdHide.
    currentTimeScale = engine::Time::TimeScale();
    isAdDisplayed = true;
    engine::Time::SetTimeScale(0);
}

void AdvertisingManager::HandleAdHide()
{
    // Only the show that stopped the game gives its time back: a stray callback must not
    // replace the game's time scale with a stale one.
    if (isAdDisplayed)
    {
        isAdDisplayed = false;
        engine::Time::SetTimeScale(currentTimeScale);
    }
}

std::int32_t AdvertisingManager::WatchedAdsCounter()
{
    return SaveManager::LoadInRange(VantrelSaveKeys::AdsWatchCounterSaveKey, std::int32_t(0), std::int32_t(0),
                                    INT32_MAX);
}

void AdvertisingManager::IncrementAdsWatchCounter()
{
    // Includes the video just watched: with 7 saved, the check sees 8, which can send the first
    // milestone, and then 8 is saved.
    const std::int32_t count = WatchedAdsCounter() + 1;
    CheckAdsWatchEvent(count);
    SaveManager::Save(VantrelSaveKeys::AdsWatchCounterSaveKey, count);
}

void AdvertisingManager::CheckAdsWatchEvent(std::int32_t count)
{
    if (!FirstLaunchTime)
    {
        engine::Log::Error("Advertising: no first-launch time; watch-count milestones are not sent");
        return;
    }
    // Elapsed time in fractional days, not calendar dates: 36 hours after the first launch is 1.5,
    // past the first window but inside the second.
    const double days =
        double(engine::DateTime::Now().ticks - FirstLaunchTime().ticks) / double(engine::DateTime::TicksPerDay);
    // The windows overlap and counts are matched exactly. The 20th video after 12 hours sends both
    // the d0 and d7 events for 20; after three days it sends only the d7 one. A count reached
    // after its window has closed sends nothing later.
    if (days <= 1.0)
    {
        if (count == 8)
            AnalyticsManager::SendEvent(AdsWatchedD0C8());
        if (count == 15)
            AnalyticsManager::SendEvent(AdsWatchedD0C15());
        if (count == 20)
            AnalyticsManager::SendEvent(AdsWatchedD0C20());
    }
    if (days <= 7.0)
    {
        if (count == 10)
            AnalyticsManager::SendEvent(AdsWatchedD7C10());
        if (count == 20)
            AnalyticsManager::SendEvent(AdsWatchedD7C20());
        if (count == 30)
            AnalyticsManager::SendEvent(AdsWatchedD7C30());
    }
}

void AdvertisingManager::SetSettingsForTests(AdvertisingSettings value)
{
    settings = std::move(value);
    // Makes Initialize keep these settings instead of loading the asset, so it has to be set
    // before that call.
    settingsFromTest = true;
}

// Also drops the ConsentReceived subscribers and the FirstLaunchTime source, so a test that needs
// them must set them again after the reset.
void AdvertisingManager::ResetForTests()
{
    advertisingManagerBehaviour.Reset();
    settings = {};
    settingsFromTest = false;
    currentTimeScale = 1;
    isAdDisplayed = false;
    isRewardedAdAvailable = false;
    isConsentReceived = false;
    rewardedAdPlacement.clear();
    isLastRewardedAdClicked = false;
    isLastRewardedAdSuccessful = false;
    onRewardedAdClosedEvent = nullptr;
    ConsentReceived.Clear();
    FirstLaunchTime = nullptr;
}

namespace
{
// The constant exists for its initializer, which registers the reset.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::AdvertisingManager", &AdvertisingManager::ResetForTests);
} // namespace

} // namespace vantrel
