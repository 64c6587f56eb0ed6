#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/number_text.h"

namespace app
{

namespace
{

/// An hour of run time: far past any screenshot or script anyone waits for.
constexpr double MaxScreenshotSeconds = 3600.0;
constexpr double MaxScriptLimitSeconds = 86400.0;
/// A day of frames at 60 a second.
constexpr std::uint64_t MaxFrames = 5'184'000;

std::string Seconds(double& out, const std::string& value, double min, double max)
{
    const std::optional<double> seconds = engine::ParseNumber(value, min, max);
    if (!seconds)
    {
        return "needs a number of seconds " + engine::RangeText(min, max) + ", not '" + value + "'";
    }
    out = *seconds;
    return {};
}

std::string Count(std::optional<std::uint64_t>& out, const std::string& value, std::uint64_t max)
{
    const std::optional<std::uint64_t> count = engine::ParseCount(value, max);
    if (!count)
    {
        return "needs a whole number from 0 to " + std::to_string(max) + ", not '" + value + "'";
    }
    out = count;
    return {};
}

template <std::size_t N>
std::string Choice(std::string& out, const std::string& value, const std::array<std::string_view, N>& choices)
{
    if (std::find(choices.begin(), choices.end(), value) == choices.end())
    {
        std::string list;
        for (std::string_view choice : choices)
        {
            list += (list.empty() ? "" : ", ") + std::string(choice);
        }
        return "takes " + list + ", not '" + value + "'";
    }
    out = value;
    return {};
}

std::string NotEmpty(std::string& out, const std::string& value, std::string_view what)
{
    if (value.empty())
    {
        return "needs " + std::string(what) + ", not an empty name";
    }
    out = value;
    return {};
}

constexpr std::array<std::string_view, 2> Platforms{"android", "linux"};
constexpr std::array<std::string_view, 5> AdFailures{"none", "no-fill", "load-failure", "display-failure",
                                                     "never-closes"};

// One row per option; the usage text and the manual page are written from these rows.
const CommandLineOption OptionTable[] = {
    {.name = "--help", .alias = "-h", .help = "show this help and exit", .flag = &Options::help},
    {.name = "--version", .help = "show the version and exit", .flag = &Options::version},
    {.name = "--check-content",
     .help = "check every content asset, print each fault, exit non-zero on any",
     .flag = &Options::checkContent},
    {.name = "--headless", .help = "run without a window or sound, at a fixed frame time", .flag = &Options::headless},
    {.name = "--sandbox",
     .help = "show the engine sandbox (shapes, rope, particles, widgets) instead of the game",
     .flag = &Options::sandbox},
    {.name = "--screenshot",
     .valueName = "FILE",
     .help = "write a PNG of the frame at --at seconds (default 1) and quit; needs no display",
     .apply = [](Options& o, const std::string& v) { return NotEmpty(o.screenshot, v, "a file"); }},
    {.name = "--at",
     .valueName = "SECONDS",
     .help = "when the screenshot is taken, in seconds of run time (0 to 3600)",
     .apply =
         [](Options& o, const std::string& v)
     {
         double seconds = 0;
         std::string error = Seconds(seconds, v, 0.0, MaxScreenshotSeconds);
         o.screenshotAt = seconds;
         return error;
     }},
    {.name = "--script",
     .valueName = "FILE",
     .help = "run a play script (wait, tap, press, expect, dump...; see the README) and\n"
             "exit 0 when every line held, 1 with the failing line otherwise",
     .apply = [](Options& o, const std::string& v) { return NotEmpty(o.script, v, "a file"); }},
    {.name = "--script-limit",
     .valueName = "SECONDS",
     .help = "fail a play script still running after that much run time (default 600)",
     .apply = [](Options& o, const std::string& v) { return Seconds(o.scriptLimit, v, 0.1, MaxScriptLimitSeconds); }},
    {.name = "--frames",
     .valueName = "N",
     .help = "run N frames, then quit cleanly",
     .apply = [](Options& o, const std::string& v) { return Count(o.frames, v, MaxFrames); }},
    {.name = "--seed",
     .valueName = "N",
     .help = "seed of the run's random generator (headless default: 0)",
     .apply = [](Options& o, const std::string& v) { return Count(o.seed, v, UINT64_MAX); }},
    {.name = "--save-dir",
     .valueName = "DIR",
     .help = "where the save file lives (default: $XDG_DATA_HOME/tetherfall)",
     .apply = [](Options& o, const std::string& v) { return NotEmpty(o.saveDir, v, "a folder"); }},
    {.name = "--state-dir",
     .valueName = "DIR",
     .help = "where logs and analytics go (default: $XDG_STATE_HOME/tetherfall)",
     .apply = [](Options& o, const std::string& v) { return NotEmpty(o.stateDir, v, "a folder"); }},
    {.name = "--log", .help = "keep the application log on and write it to standard error too", .flag = &Options::log},
    {.name = "--dev",
     .help = "developer mode: the log and the debug tools on (console: double tap top right;\n"
             "frame rate: top left; hide the interface: bottom left)",
     .flag = &Options::dev},
    {.name = "--emulate-platform",
     .valueName = "NAME",
     .help = "take that platform's paths (QA): android or linux",
     .apply = [](Options& o, const std::string& v) { return Choice(o.emulatePlatform, v, Platforms); }},
    {.name = "--notifications",
     .help = "list the pending local notifications and exit",
     .flag = &Options::notifications},
    {.name = "--ad-failure",
     .valueName = "KIND",
     .help = "make the local ad network fail: none, no-fill, load-failure, display-failure,\n"
             "never-closes",
     .apply = [](Options& o, const std::string& v) { return Choice(o.adFailure, v, AdFailures); }},
};

const CommandLineOption* FindOption(std::string_view argument)
{
    for (const CommandLineOption& option : OptionTable)
    {
        if (option.name == argument || (!option.alias.empty() && option.alias == argument))
        {
            return &option;
        }
    }
    return nullptr;
}

/// Faults of options that go together, once every option is read; empty when there is none.
std::string CheckCombination(const Options& o)
{
    if (o.screenshotAt && o.screenshot.empty())
    {
        return "--at goes with --screenshot FILE";
    }
    if (!o.screenshot.empty() && o.headless)
    {
        return "--screenshot needs the renderer: leave out --headless";
    }
    return {};
}

std::string XdgDir(const char* variable, const char* fallback)
{
    if (const char* value = std::getenv(variable); value && *value == '/')
    {
        return std::string(value) + "/tetherfall";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + fallback + "/tetherfall";
}

} // namespace

std::span<const CommandLineOption> CommandLineOptions()
{
    return OptionTable;
}

std::string DefaultSaveDir()
{
    return XdgDir("XDG_DATA_HOME", "/.local/share");
}

std::string DefaultStateDir()
{
    return XdgDir("XDG_STATE_HOME", "/.local/state");
}

std::string UsageText()
{
    constexpr std::size_t HelpColumn = 21;
    std::string text = "Usage: tetherfall [options]\n\n";
    for (const CommandLineOption& option : OptionTable)
    {
        std::string head = "  " + std::string(option.name);
        if (!option.valueName.empty())
        {
            head += " " + std::string(option.valueName);
        }
        head += head.size() + 1 < HelpColumn ? std::string(HelpColumn - head.size(), ' ') : std::string("  ");
        std::string_view help = option.help;
        for (std::size_t newline; (newline = help.find('\n')) != std::string_view::npos;)
        {
            text += head + std::string(help.substr(0, newline)) + "\n";
            help.remove_prefix(newline + 1);
            head = std::string(HelpColumn, ' ');
        }
        text += head + std::string(help) + "\n";
    }
    return text;
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments)
{
    ParseResult result;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const CommandLineOption* option = FindOption(argument);
        if (!option)
        {
            result.error = "unknown option '" + argument + "'";
            return result;
        }
        if (option->flag)
        {
            result.options.*option->flag = true;
            continue;
        }
        std::string value;
        if (!option->valueName.empty())
        {
            if (i + 1 >= arguments.size())
            {
                result.error = argument + " needs a value";
                return result;
            }
            value = arguments[++i];
        }
        if (std::string error = option->apply(result.options, value); !error.empty())
        {
            result.error = argument + " " + error;
            return result;
        }
    }
    result.error = CheckCombination(result.options);
    Options& o = result.options;
    if (o.saveDir.empty())
    {
        o.saveDir = DefaultSaveDir();
    }
    if (o.stateDir.empty())
    {
        o.stateDir = DefaultStateDir();
    }
    return result;
}

} // namespace app
