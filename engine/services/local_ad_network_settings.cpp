/*
 * Converts failure names to AdFailure and loads the ad network's settings from a data reader.
 * Fields are read first and checked together afterwards, and the first broken rule is reported
 * through the reader. Values are written straight into the settings, so they stay there even when
 * a check fails.
 */
#include "engine/services/local_ad_network_settings.h"

#include "engine/core/data_reader.h"

namespace engine
{

bool ParseAdFailure(std::string_view text, AdFailure& out)
{
    static constexpr std::pair<std::string_view, AdFailure> names[] = {
        {"none", AdFailure::None},
        {"no-fill", AdFailure::NoFill},
        {"load-failure", AdFailure::LoadFailure},
        {"display-failure", AdFailure::DisplayFailure},
        {"never-closes", AdFailure::NeverCloses},
    };
    for (const auto& [name, failure] : names)
    {
        if (name == text)
        {
            out = failure;
            return true;
        }
    }
    // An unknown name leaves `out` untouched.
    return false;
}

void ReadAsset(DataReader& reader, LocalAdNetworkSettings& settings)
{
    reader.ReadOptional("networkName", settings.networkName);
    reader.ReadOptional("countryCode", settings.countryCode);
    reader.ReadOptional("consentDialogState", settings.consentDialogState);
    reader.ReadOptional("loadLatencySeconds", settings.loadLatencySeconds);
    reader.ReadOptional("fillRate", settings.fillRate);
    reader.ReadOptional("videoSeconds", settings.videoSeconds);
    reader.ReadOptional("showTimeoutSeconds", settings.showTimeoutSeconds);
    reader.ReadOptional("revenuePerVideo", settings.revenuePerVideo);
    reader.ReadOptional("fillSeed", settings.fillSeed);
    // Starting from "none" means an unread field yields AdFailure::None, whatever settings.failure
    // held before.
    std::string failure = "none";
    reader.ReadOptional("failure", failure);
    // After a read error the range checks are skipped, so the reader keeps that error as the
    // cause.
    if (!reader.Ok())
    {
        return;
    }
    if (!ParseAdFailure(failure, settings.failure))
    {
        reader.Fail("failure", "must be none, no-fill, load-failure, display-failure or never-closes");
    }
    else if (settings.consentDialogState < 0 || settings.consentDialogState > 2)
    {
        // LocalAdNetwork::Configuration casts this number to ConsentDialogState.
        reader.Fail("consentDialogState", "must be 0, 1 or 2");
    }
    else if (settings.fillRate < 0 || settings.fillRate > 1)
    {
        reader.Fail("fillRate", "must be between 0 and 1");
    }
    else if (settings.loadLatencySeconds < 0 || settings.videoSeconds <= 0 ||
             settings.showTimeoutSeconds <= settings.videoSeconds)
    {
        // One message covers three rules: a video of 5 with a timeout of 20 passes, while a
        // timeout of 5 fails because equality is refused.
        reader.Fail("showTimeoutSeconds", "latency must not be negative and the timeout must outlast the video");
    }
}

} // namespace engine
