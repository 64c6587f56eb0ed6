#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/autoplay_report.h"
#include "app/autoplayer.h"

namespace app
{

/// Plays levels first to last, each with a run of seeds, each run from a fresh save set to its level (in a
/// directory of its own, removed afterwards), and reports every run as it ends.
class AutoplayRunner
{
public:
    struct Settings
    {
        int firstLevel = 1;
        int lastLevel = 1;
        std::uint64_t firstSeed = 0;
        int seeds = 1;
        Autoplayer::Settings player;
        /// Where the runs' save and state directories go; the system's temporary directory when empty.
        std::filesystem::path workDir;
        /// When set, the game is drawn offscreen and every tap's picture written here (TapShots).
        std::filesystem::path tapShots;
    };

    /// Plays one level from one seed; a run that cannot start is reported as stuck with no taps.
    static AutoplayResult PlayOne(int level, std::uint64_t seed, const Autoplayer::Settings& player,
                                  const std::filesystem::path& workDir = {},
                                  const std::function<void(const AutoplayTap&)>& onTap = {},
                                  const std::filesystem::path& tapShots = {});

    /// Plays every level × seed; each result's JSON line goes to `out` as it ends (when given).
    static AutoplayReport PlayAll(const Settings& settings, std::FILE* out);
};

} // namespace app
