#pragma once

#include <string>

#include "engine/core/current.h"
#include "engine/core/multicast.h"

namespace engine
{

/// Whether the consent dialog must be shown, as the ad SDK reports it.
enum class ConsentDialogState
{
    Unknown = 0,
    Applies = 1,
    DoesNotApply = 2,
};

/// What the ad SDK reports when it is ready.
struct AdSdkConfiguration
{
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

/// The ad a callback is about. Revenue is in US dollars.
struct AdInfo
{
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdError
{
    /// 204: no fill; -1: the load failed; -23: the show failed or never closed.
    int code = 0;
    std::string message;
};

/// The contract of a rewarded-video ad SDK. Every callback is raised on the main thread during a
/// frame, never from inside the call that caused it. One network is current at a time.
class AdNetwork
{
public:
    static constexpr int NoFillCode = 204;
    static constexpr int LoadFailedCode = -1;
    static constexpr int DisplayFailedCode = -23;

    AdNetwork() : current(this) {}
    virtual ~AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// The network made last and not yet destroyed, or null.
    static AdNetwork* Current() { return CurrentRegistration<AdNetwork>::Get(); }

    /// The application's SDK key (a setting; it is never logged).
    virtual void SetSdkKey(std::string key) = 0;
    /// Starts the SDK; OnSdkInitialized follows, also when the machine is offline.
    virtual void Initialize() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;
    /// Loads a rewarded video; OnRewardedAdLoaded or OnRewardedAdLoadFailed follows.
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    /// Shows the loaded video; it ends with OnRewardedAdHidden or OnRewardedAdDisplayFailed.
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;
    virtual AdSdkConfiguration Configuration() const = 0;
    virtual void ShowMediationDebugger() = 0;

    Multicast<AdSdkConfiguration> OnSdkInitialized;
    Multicast<std::string, AdInfo> OnRewardedAdLoaded;
    Multicast<std::string, AdError> OnRewardedAdLoadFailed;
    Multicast<std::string, AdError, AdInfo> OnRewardedAdDisplayFailed;
    Multicast<std::string, AdInfo> OnRewardedAdClicked;
    Multicast<std::string, AdInfo> OnRewardedAdHidden;
    Multicast<std::string, AdInfo> OnRewardedAdReceivedReward;
    Multicast<std::string, AdInfo> OnRewardedAdRevenuePaid;

private:
    CurrentRegistration<AdNetwork> current;
};

} // namespace engine
