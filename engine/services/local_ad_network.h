#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/services/ad_network.h"
#include "engine/services/local_ad_network_settings.h"

namespace engine
{

class Node;
class Runtime;
class RewardedVideoOverlay;

/// The desktop's rewarded-video network, where a mediation SDK stands on a phone. It needs no
/// network: loads answer after a settable real-time latency with a settable fill rate; a show opens
/// a real full-screen overlay with a countdown of videoSeconds real seconds (the reward at its end),
/// a close button that cancels and a tap area that counts as a click. Failures are injected from the
/// settings. A show that has not closed after showTimeoutSeconds is reported as a display failure.
/// A runtime system: it works in the runtime's input stage, on real time, so it runs at time scale 0.
class LocalAdNetwork : public AdNetwork
{
public:
    static constexpr const char* SettingsPath = "Advertising System/Local Ad Network";

    LocalAdNetwork(Runtime& runtime, LocalAdNetworkSettings settings);
    ~LocalAdNetwork() override;

    void SetSdkKey(std::string key) override { sdkKey = std::move(key); }
    void Initialize() override;
    void SetHasUserConsent(bool consent) override { hasConsent = consent; }
    bool HasUserConsent() const override { return hasConsent; }
    void LoadRewardedAd(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;
    AdSdkConfiguration Configuration() const override;
    void ShowMediationDebugger() override;

    LocalAdNetworkSettings& Settings() { return settings; }
    bool IsShowing() const;
    /// The overlay of the show under way, or null.
    RewardedVideoOverlay* Overlay() const;
    bool IsLoaded(const std::string& adUnit) const;

private:
    struct PendingLoad
    {
        std::string adUnit;
        double answerAt = 0;
    };
    struct Show
    {
        AdInfo info;
        double startedAt = 0;
        bool started = false;
        bool clicked = false;
        Ref<Node> overlay;
    };
    struct Deferred
    {
        std::string adUnit;
        AdInfo info;
    };

    void Tick();
    void AnswerLoads(double now);
    void RunShow(double now);
    void EndShow();
    AdInfo InfoFor(const std::string& adUnit, const std::string& placement) const;

    Runtime& runtime;
    LocalAdNetworkSettings settings;
    Multicast<>::Handler tick;
    std::string sdkKey;
    bool hasConsent = false;
    bool initializeRequested = false;
    std::vector<PendingLoad> loads;
    std::vector<std::string> loaded;
    std::vector<Deferred> displayFailures;
    bool showing = false;
    Show show;
    std::mt19937 fillRandom;
};

} // namespace engine
