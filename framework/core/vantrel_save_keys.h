#pragma once

#include <array>
#include <string_view>

namespace vantrel
{

/// The framework's save keys. Every framework key starts with "VL_"; the reserved names and
/// prefixes below belong to framework services this game does not use, and no other key may
/// take them.
struct VantrelSaveKeys
{
    static constexpr std::string_view IsMuted = "VL_M";
    static constexpr std::string_view IsVibrationOn = "VL_V";
    static constexpr std::string_view CurrencyAmount = "VL_CA";
    static constexpr std::string_view LastTimeOnline = "VL_LTO";
    static constexpr std::string_view LastTimeOnlineEarnings = "VL_LTOE";
    static constexpr std::string_view AdsWatchCounterSaveKey = "VL_AWC";

    static constexpr std::array<std::string_view, 5> ReservedNames = {"VL_S", "VL_H", "VL_CRI", "VL_CRP", "VL_LSRDT"};
    static constexpr std::array<std::string_view, 2> ReservedPrefixes = {"VL_UP_", "VL_UPLS_"};

    /// Whether a key is one of the reserved names or starts with a reserved prefix.
    static constexpr bool IsReserved(std::string_view key)
    {
        for (std::string_view name : ReservedNames)
        {
            if (key == name)
            {
                return true;
            }
        }
        for (std::string_view prefix : ReservedPrefixes)
        {
            if (key.starts_with(prefix))
            {
                return true;
            }
        }
        return false;
    }
};

} // namespace vantrel
