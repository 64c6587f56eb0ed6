#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

class DataReader;

/// A failure the local ad network injects for QA and tests.
enum class AdFailure
{
    None,
    /// Every load answers "no fill".
    NoFill,
    /// Every load fails.
    LoadFailure,
    /// Every show fails at once.
    DisplayFailure,
    /// A show opens and never closes (no countdown, no close button): the watchdog reports a
    /// display failure after showTimeoutSeconds.
    NeverCloses,
};

/// Parses "none", "no-fill", "load-failure", "display-failure", "never-closes"; false when unknown.
bool ParseAdFailure(std::string_view text, AdFailure& out);

/// "Advertising System/Local Ad Network": how the desktop's rewarded-video network behaves.
struct LocalAdNetworkSettings
{
    std::string networkName = "Tetherfall Local Network";
    std::string countryCode = "DE";
    std::int32_t consentDialogState = 1;
    /// Real seconds from a load request to its answer.
    float loadLatencySeconds = 0.5f;
    /// Share of loads that fill (0..1).
    float fillRate = 1;
    /// Real seconds of the video's countdown before the reward.
    float videoSeconds = 5;
    /// Real seconds after which a show that has not closed is reported as a display failure.
    float showTimeoutSeconds = 20;
    /// Revenue of one shown video, in US dollars.
    double revenuePerVideo = 0.0125;
    std::int32_t fillSeed = 1;
    AdFailure failure = AdFailure::None;
};

void ReadAsset(DataReader& reader, LocalAdNetworkSettings& settings);

} // namespace engine
