/*
 * Plays levels in throwaway directories, so that no run sees another's save. One run makes its
 * directory, opens a harness with save and state folders inside it, sets the level and the rope,
 * lets the autoplayer play, closes the harness and deletes the directory. The sweep repeats this
 * for each level and seed in turn, keeping each result and printing it at once.
 */
#include "app/autoplay_runner.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "app/game_harness.h"
#include "app/tap_shots.h"

namespace app
{

namespace
{

/// A directory of its own under `parent`, made fresh; empty when it cannot be made.
std::filesystem::path FreshDirectory(const std::filesystem::path& parent)
{
    std::error_code error;
    // The error codes stop these calls from throwing; a base that could not be found or made shows
    // up when mkdtemp fails.
    const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
    std::filesystem::create_directories(base, error);
    std::string pattern = (base / "tetherfall-autoplay-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so pattern then holds the real
    // path.
    if (!mkdtemp(pattern.data()))
    {
        return {};
    }
    return pattern;
}

/// Picks the special rope of the run, if any; false (said on standard error) when there is no such rope.
bool PickSpecialRope(GameHarness& harness, int rope)
{
    if (rope == 0)
    {
        return true;
    }
    const engine::Result<bool> picked = harness.SetSpecialRope(rope);
    if (!picked)
    {
        std::fprintf(stderr, "--special-rope: %s\n", picked.Error().c_str());
    }
    return bool(picked);
}

} // namespace

AutoplayResult AutoplayRunner::PlayOne(int level, std::uint64_t seed, const Autoplayer::Settings& player,
                                       const std::filesystem::path& workDir,
                                       const std::function<void(const AutoplayTap&)>& onTap,
                                       const std::filesystem::path& tapShots)
{
    // The defaults already say stuck with no taps, so every early way out returns a valid result
    // that still names its level and seed.
    AutoplayResult result;
    result.level = level;
    result.seed = seed;
    const std::filesystem::path dir = FreshDirectory(workDir);
    if (dir.empty())
    {
        return result;
    }
    {
        // The inner block ends the harness's life before the directory it writes to is removed.
        GameHarness harness;
        GameHarness::Settings settings;
        settings.saveDir = dir / "save";
        settings.stateDir = dir / "state";
        settings.seed = seed;
        settings.drawn = !tapShots.empty();
        if (harness.Open(settings))
        {
            // Filled only after Open, since it takes the harness's session.
            std::optional<TapShots> shots;
            if (!tapShots.empty())
            {
                shots.emplace(harness.GetSession(), tapShots,
                              "level" + std::to_string(level) + "-seed" + std::to_string(seed));
            }
            harness.SetLevel(level);
            if (PickSpecialRope(harness, player.specialRope))
            {
                Autoplayer autoplayer(harness, player);
                // Called before the tap reaches the game, so both receivers run ahead of its
                // effect.
                autoplayer.onTap = [&](const AutoplayTap& tap)
                {
                    if (shots)
                    {
                        shots->Take(tap);
                    }
                    if (onTap)
                    {
                        onTap(tap);
                    }
                };
                result = autoplayer.PlayLevel();
                if (shots && result.outcome == AutoplayOutcome::Stuck)
                {
                    // PlayLevel leaves its loop without stepping a frame when it gives up as
                    // stuck, so one is stepped here after TakeFrame.
                    shots->TakeFrame("stuck");
                    harness.StepFrames(1);
                }
            }
        }
        harness.Close();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

AutoplayReport AutoplayRunner::PlayAll(const Settings& settings, std::FILE* out)
{
    AutoplayReport report;
    // Both ends are included: levels 2 to 3 with first seed 5 and two seeds play 2/5, 2/6, 3/5,
    // 3/6.
    for (int level = settings.firstLevel; level <= settings.lastLevel; ++level)
    {
        for (int i = 0; i < settings.seeds; ++i)
        {
            const AutoplayResult result = PlayOne(level, settings.firstSeed + std::uint64_t(i), settings.player,
                                                  settings.workDir, {}, settings.tapShots);
            report.Add(result);
            if (out)
            {
                std::fprintf(out, "%s\n", AutoplayReport::JsonLine(result).c_str());
                std::fflush(out);
            }
        }
    }
    return report;
}

} // namespace app
