#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/services/ad_network.h"
#include "framework/services/advertising_manager_behaviour.h"
#include "framework/services/advertising_settings.h"

namespace vantrel
{

/// Called once when a rewarded video ends: true when the user earned the reward.
using RewardedAdClosedDelegate = std::function<void(bool success)>;

/// The game's side of the ad SDK: starts it, asks for consent (on Android, when the SDK says it
/// applies), keeps one rewarded video loaded, shows it with the game time stopped, reports the
/// outcome once, sends the ad analytics events and counts watched videos. Main-thread use only.
class AdvertisingManager
{
public:
    static constexpr const char* SettingsPath = "Advertising System/Settings";
    static constexpr const char* UserConsentKey = "UserConsent";
    /// Game seconds from consent to the first rewarded load.
    static constexpr double FirstLoadDelay = 5.0;
    /// The debug console action that opens the ad network's mediation debugger.
    static constexpr const char* MediationDebuggerLabel = "Show Mediation Debugger";

    /// Launch initializer (last): loads the settings, creates the behaviour and starts the current
    /// ad network; consent and loading follow its ready callback. No network: an error, no ads.
    static void Initialize();

    /// Shows a rewarded video for the placement and calls onRewardedAdClosed(success) once: at once
    /// with false when none is loaded, else when the video closes or fails (the time scale is still 0
    /// inside the call; it is restored right after).
    static void ShowRewardedAd(const std::string& placement, RewardedAdClosedDelegate onRewardedAdClosed);

    static bool IsRewardedAdAvailable() { return isRewardedAdAvailable; }
    static bool IsConsentReceived() { return isConsentReceived; }
    /// Rewarded videos watched to their reward ("VL_AWC").
    static std::int32_t WatchedAdsCounter();
    static const AdvertisingSettings& Settings() { return settings; }

    /// Raised once after ads have been initialized with consent.
    static inline engine::Multicast<> ConsentReceived;
    /// When the game was first launched; the watch-count milestones count days from it. Set by the
    /// game; while unset no milestone is sent.
    static inline std::function<engine::DateTime()> FirstLaunchTime;

    static void LoadRewardedAd();
    /// Tests: settings to use instead of the asset.
    static void SetSettingsForTests(AdvertisingSettings value);
    static void ResetForTests();

private:
    static void HandleSdkInitialization(engine::AdSdkConfiguration configuration);
    static void RequireGDPR();
    static void InitializeAds();
    static void OnRewardedAdLoaded(std::string adUnit, engine::AdInfo info);
    static void OnRewardedAdLoadFailed(std::string adUnit, engine::AdError error);
    static void OnRewardedAdFailedToDisplay(std::string adUnit, engine::AdError error, engine::AdInfo info);
    static void OnRewardedAdClicked(std::string adUnit, engine::AdInfo info);
    static void OnRewardedAdClosed(std::string adUnit, engine::AdInfo info);
    static void OnRewardedAdReceivedReward(std::string adUnit, engine::AdInfo info);
    static void OnAdRevenuePaidEvent(std::string adUnit, engine::AdInfo info);
    static void HandleAdDisplay();
    static void HandleAdHide();
    static void FinishPendingCallback(bool success);
    static void IncrementAdsWatchCounter();
    static void CheckAdsWatchEvent(std::int32_t count);

    static inline engine::Ref<AdvertisingManagerBehaviour> advertisingManagerBehaviour;
    static inline AdvertisingSettings settings;
    static inline bool settingsFromTest = false;
    static inline float currentTimeScale = 1;
    static inline bool isAdDisplayed = false;
    static inline bool isRewardedAdAvailable = false;
    static inline bool isConsentReceived = false;
    static inline std::string rewardedAdPlacement;
    static inline bool isLastRewardedAdClicked = false;
    static inline bool isLastRewardedAdSuccessful = false;
    static inline RewardedAdClosedDelegate onRewardedAdClosedEvent;
};

} // namespace vantrel
