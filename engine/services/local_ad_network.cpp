/*
 * Simulates a rewarded-video network driven by the runtime's input event. Requests only queue work
 * or open the overlay; Tick later raises the initialization, load and display-failure answers and
 * advances the show. Clicks and early closes are raised straight from the overlay's callbacks. The
 * loaded list links the two halves: an answered load adds an ad unit and a show consumes it.
 */
#include "engine/services/local_ad_network.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/services/rewarded_video_overlay.h"
#include "engine/time/runtime.h"

namespace engine
{

LocalAdNetwork::LocalAdNetwork(Runtime& owner, LocalAdNetworkSettings initial)
    : runtime(owner), settings(std::move(initial)), fillRandom(std::uint32_t(settings.fillSeed))
{
    tick = runtime.OnInput.Add([this] { Tick(); });
}

LocalAdNetwork::~LocalAdNetwork()
{
    // The handler captures this, so it must not outlive the network.
    runtime.OnInput.Remove(tick);
}

void LocalAdNetwork::Initialize()
{
    initializeRequested = true;
}

AdSdkConfiguration LocalAdNetwork::Configuration() const
{
    return {ConsentDialogState(settings.consentDialogState), settings.countryCode};
}

void LocalAdNetwork::ShowMediationDebugger()
{
    Log::Info("Local ad network: " + settings.networkName + ", fill rate " + std::to_string(settings.fillRate) +
              ", load latency " + std::to_string(settings.loadLatencySeconds) + " s, " + std::to_string(loaded.size()) +
              " video(s) loaded");
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnit)
{
    // A request at real time 10.0 with a latency of 0.5 is answered by the first tick at or after
    // 10.5.
    loads.push_back({adUnit, runtime.GetClock().realTime + settings.loadLatencySeconds});
}

bool LocalAdNetwork::IsLoaded(const std::string& adUnit) const
{
    return std::find(loaded.begin(), loaded.end(), adUnit) != loaded.end();
}

bool LocalAdNetwork::IsShowing() const
{
    return showing;
}

RewardedVideoOverlay* LocalAdNetwork::Overlay() const
{
    Node* node = show.overlay.Get();
    return showing && node ? node->GetComponent<RewardedVideoOverlay>() : nullptr;
}

AdInfo LocalAdNetwork::InfoFor(const std::string& adUnit, const std::string& placement) const
{
    return {adUnit, settings.networkName, placement, settings.revenuePerVideo};
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnit, const std::string& placement)
{
    const auto found = std::find(loaded.begin(), loaded.end(), adUnit);
    if (showing || found == loaded.end() || settings.failure == AdFailure::DisplayFailure)
    {
        // Queued so that the caller hears of the failure from the next Tick, not from inside its
        // own call. A loaded video stays loaded when the show is refused.
        displayFailures.push_back({adUnit, InfoFor(adUnit, placement)});
        return;
    }
    // One load pays for one show; the unit must be loaded again before the next.
    loaded.erase(found);
    showing = true;
    show = Show{};
    show.info = InfoFor(adUnit, placement);
    show.startedAt = runtime.GetClock().realTime;
    RewardedVideoOverlay* overlay = RewardedVideoOverlay::Create(
        [this]
        {
            if (showing && settings.failure != AdFailure::NeverCloses)
            {
                show.clicked = true;
                OnRewardedAdClicked.Raise(show.info.adUnitIdentifier, show.info);
            }
        },
        [this]
        {
            // Ignored until RunShow has started the show, so revenue is always reported before the
            // hidden event.
            if (showing && show.started)
            {
                // Copied, and the show ended, before raising: a handler may start another show,
                // which replaces the show member.
                const AdInfo info = show.info;
                EndShow();
                OnRewardedAdHidden.Raise(info.adUnitIdentifier, info);
            }
        });
    show.overlay = overlay->GetNode();
    if (settings.failure == AdFailure::NeverCloses)
    {
        overlay->SetStuck();
    }
    else
    {
        overlay->SetRemainingSeconds(settings.videoSeconds);
    }
}

void LocalAdNetwork::Tick()
{
    const double now = runtime.GetClock().realTime;
    if (initializeRequested)
    {
        // Cleared first, so an Initialize call made by a handler is answered on the next tick.
        initializeRequested = false;
        OnSdkInitialized.Raise(Configuration());
    }
    std::vector<Deferred> failures;
    // Swapped out because a handler may call ShowRewardedAd again; a new failure then waits for
    // the next tick instead of growing the list being walked.
    failures.swap(displayFailures);
    for (const Deferred& failure : failures)
    {
        OnRewardedAdDisplayFailed.Raise(failure.adUnit, {DisplayFailedCode, "The video could not be shown"},
                                        failure.info);
    }
    AnswerLoads(now);
    // Checked after the loads, so a show opened by a load handler gets its first step in this same
    // tick.
    if (showing)
    {
        RunShow(now);
    }
}

void LocalAdNetwork::AnswerLoads(double now)
{
    // Due loads leave the queue before any event is raised, since handlers may request new loads
    // and change it.
    std::vector<PendingLoad> due;
    std::erase_if(loads,
                  [&](const PendingLoad& load)
                  {
                      if (load.answerAt > now)
                      {
                          return false;
                      }
                      due.push_back(load);
                      return true;
                  });
    for (const PendingLoad& load : due)
    {
        if (settings.failure == AdFailure::LoadFailure)
        {
            OnRewardedAdLoadFailed.Raise(load.adUnit, {LoadFailedCode, "The video failed to load"});
            continue;
        }
        // With a fill rate of 0.25, a draw of 0.2 fills and 0.3 does not. An injected failure
        // skips the draw and leaves the random sequence where it was.
        const bool filled = settings.failure != AdFailure::NoFill &&
                            std::uniform_real_distribution<float>(0.0f, 1.0f)(fillRandom) < settings.fillRate;
        if (!filled)
        {
            OnRewardedAdLoadFailed.Raise(load.adUnit, {NoFillCode, "No Fill"});
            continue;
        }
        // Two answered loads of one unit raise two loaded events but hold a single video.
        if (!IsLoaded(load.adUnit))
        {
            loaded.push_back(load.adUnit);
        }
        OnRewardedAdLoaded.Raise(load.adUnit, InfoFor(load.adUnit, ""));
    }
}

void LocalAdNetwork::RunShow(double now)
{
    const AdInfo info = show.info;
    const double elapsed = now - show.startedAt;
    if (settings.failure == AdFailure::NeverCloses)
    {
        // A stuck show opened at 100 with a timeout of 20 fails on the first tick at or after 120,
        // with no revenue or reward.
        if (elapsed >= settings.showTimeoutSeconds)
        {
            // The video opened but will never report its end: give the game its time back.
            EndShow();
            OnRewardedAdDisplayFailed.Raise(info.adUnitIdentifier,
                                            {DisplayFailedCode, "The video did not close in time"}, info);
        }
        return;
    }
    if (!show.started)
    {
        show.started = true;
        OnRewardedAdRevenuePaid.Raise(info.adUnitIdentifier, info);
    }
    // The countdown runs on elapsed time, so the show still finishes if the overlay node is gone.
    if (RewardedVideoOverlay* overlay = Overlay())
    {
        overlay->SetRemainingSeconds(settings.videoSeconds - elapsed);
    }
    if (elapsed >= settings.videoSeconds)
    {
        // Ended before the events so that handlers can start the next show. The reward comes
        // before hidden; an early close raises hidden alone.
        EndShow();
        OnRewardedAdReceivedReward.Raise(info.adUnitIdentifier, info);
        OnRewardedAdHidden.Raise(info.adUnitIdentifier, info);
    }
}

void LocalAdNetwork::EndShow()
{
    showing = false;
    if (Node* node = show.overlay.Get())
    {
        Destroy(node);
    }
    show.overlay.Reset();
}

} // namespace engine
