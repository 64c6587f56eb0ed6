/*
 * Reads the command line from a table in which each option either sets a flag or has a function
 * that checks and stores its value. Parsing looks up each argument, stops at the first fault, then
 * checks the options against each other and fills in the default folders. The value checkers share
 * one convention: an empty string means success, and anything else is the rest of a sentence that
 * the parser puts the option's name in front of. The usage text is laid out from the same table,
 * so a new row is parsed and listed without further changes.
 */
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
// A day of run time, 24 × 3600 seconds.
constexpr double MaxScriptLimitSeconds = 86400.0;
/// A day of frames at 60 a second.
constexpr std::uint64_t MaxFrames = 5'184'000;

// Leaves out untouched when the value is refused, so a default already there survives. The message
// starts with a verb because the option's name goes before it, as in "--script-limit needs a
// number of seconds ...".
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

// The target is optional so that a given 0 differs from no option at all: --frames 0 runs no
// frames, while leaving it out sets no frame limit.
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

// N is deduced from the array, so lists of different lengths share this code. The match is exact,
// including case, and a refusal lists the choices in array order: "takes android, linux, not 'x'".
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

// Tests only for an empty value; whether the file or folder exists is not looked at here.
std::string NotEmpty(std::string& out, const std::string& value, std::string_view what)
{
    if (value.empty())
    {
        return "needs " + std::string(what) + ", not an empty name";
    }
    out = value;
    return {};
}

/// Levels and seed counts of the autoplayer: from 1 up to a million.
constexpr std::int64_t MaxAutoplayCount = 1000000;

// The upper bound of a million is also what lets the 64-bit number be narrowed to int without
// loss.
std::string Positive(int& out, const std::string& value)
{
    const std::optional<std::int64_t> number = engine::ParseWholeNumber(value, 1, MaxAutoplayCount);
    if (!number)
    {
        return "needs a whole number " + engine::RangeText(std::int64_t(1), MaxAutoplayCount) + ", not '" + value + "'";
    }
    out = int(*number);
    return {};
}

/// "A-B" with 1 <= A <= B, or a single level "A".
std::string Levels(Options& o, const std::string& value)
{
    // Splits at the first dash: "3-7" gives "3" and "7". Without a dash, substr takes the whole
    // text and the last level equals the first, so "5" plays level 5 alone.
    const std::size_t dash = value.find('-');
    const std::string first = value.substr(0, dash);
    const std::string last = dash == std::string::npos ? first : value.substr(dash + 1);
    int a = 0;
    int b = 0;
    // Positive's own messages are dropped in favour of one that describes the whole range. The
    // options are written only after both ends and their order hold, so a bad range never leaves
    // half of itself behind.
    if (!Positive(a, first).empty() || !Positive(b, last).empty() || a > b)
    {
        return "needs A-B with 1 <= A <= B <= " + std::to_string(MaxAutoplayCount) + ", or one level, not '" + value +
               "'";
    }
    o.firstLevel = a;
    o.lastLevel = b;
    return {};
}

// The help texts of the rows that use these two lists spell the names out by hand, so a name added
// here must be added there too.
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
         // Seconds writes to a plain double, so the value goes through a local. A refused value
         // still assigns 0 to screenshotAt, but the parser stops on the returned error.
         double seconds = 0;
         std::string error = Seconds(seconds, v, 0.0, MaxScreenshotSeconds);
         o.screenshotAt = seconds;
         return error;
     }},
    {.name = "--script",
     .valueName = "FILE",
     .help = "run a play script (wait, tap, press, expect, dump...; see the README) and exit 0 when every line "
             "held, 1 with the failing line otherwise",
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
    {.name = "--content-dir",
     .valueName = "DIR",
     .help = "the game's content folder (default: $TETHERFALL_CONTENT, else ../share/tetherfall beside the "
             "executable, else the build's source tree)",
     .apply = [](Options& o, const std::string& v) { return NotEmpty(o.contentDir, v, "a folder"); }},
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
     .help = "developer mode: the log and the debug tools on (console: double tap top right; frame rate: top "
             "left; hide the interface: bottom left)",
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
     .help = "make the local ad network fail: none, no-fill, load-failure, display-failure, never-closes",
     .apply = [](Options& o, const std::string& v) { return Choice(o.adFailure, v, AdFailures); }},
    {.name = "--autoplay",
     .help = "(with --headless) play levels from the menu as a person would, one JSON line per level on standard "
             "output, then a summary table",
     .flag = &Options::autoplay},
    {.name = "--levels",
     .valueName = "A-B",
     .help = "the levels the autoplayer plays, each from a fresh save (default: 1)",
     .apply = [](Options& o, const std::string& v) { return Levels(o, v); }},
    {.name = "--seeds",
     .valueName = "N",
     .help = "the autoplayer plays each level with N seeds, from --seed up (default: 1)",
     .apply = [](Options& o, const std::string& v) { return Positive(o.seeds, v); }},
    {.name = "--revive",
     .help = "the autoplayer watches the revive video when it is offered",
     .flag = &Options::revive},
    {.name = "--special-rope",
     .valueName = "N",
     .help = "the autoplayer shoots special rope N (1 dart, 2 electric, 3 fire, 4 ice), picked as the debug "
             "console's SpecialRope variable picks it",
     .apply = [](Options& o, const std::string& v) { return Positive(o.specialRope, v); }},
    {.name = "--tap-shots",
     .valueName = "DIR",
     .help = "(with --autoplay, without --headless) draw the game offscreen and write a picture of every tap of "
             "the autoplayer to DIR, its aim ringed",
     .apply = [](Options& o, const std::string& v) { return NotEmpty(o.tapShots, v, "a folder"); }},
};

// Compares whole arguments, so a value joined on with an equals sign, as in "--at=5", is an
// unknown option. The alias is tested for being empty first; otherwise an empty argument would
// match the first row that has no alias.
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

/// The autoplayer's options go with --autoplay, which plays headless or drawn offscreen for --tap-shots.
std::string CheckAutoplay(const Options& o)
{
    // Options are recognised by differing from their defaults, so these comparisons must change
    // along with the defaults. An explicit "--seeds 1" therefore looks the same as none and passes
    // without --autoplay. When several differ, the first in this order is named.
    const char* autoplayOnly = o.revive                                ? "--revive"
                               : o.specialRope != 0                    ? "--special-rope"
                               : !o.tapShots.empty()                   ? "--tap-shots"
                               : o.seeds != 1                          ? "--seeds"
                               : o.firstLevel != 1 || o.lastLevel != 1 ? "--levels"
                                                                       : nullptr;
    if (autoplayOnly && !o.autoplay)
    {
        return std::string(autoplayOnly) + " goes with --autoplay";
    }
    // The equality is true when headless and tap shots are both given or both left out, so exactly
    // one of them must be present: pictures need drawing, which --headless turns off.
    if (o.autoplay && (o.headless == !o.tapShots.empty() || !o.script.empty() || !o.screenshot.empty()))
    {
        return "--autoplay plays with --headless, or drawn offscreen with --tap-shots DIR (no --headless); "
               "not with --script or --screenshot";
    }
    return {};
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
    // Reached only when the screenshot checks pass, so one fault is reported at a time.
    return CheckAutoplay(o);
}

// A variable counts only when it holds an absolute path; a relative or empty one falls through to
// HOME. With XDG_DATA_HOME=/data the save folder is /data/tetherfall; without it and with
// HOME=/home/me it is /home/me/.local/share/tetherfall. With no HOME either, the path starts at
// the current directory.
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

// The span points into a constant table that lives as long as the program, so callers may keep it.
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
    constexpr std::size_t NameWidth = 17;
    // Two spaces of indent, the name's width and two spaces of gap put the help text at column 21.
    constexpr std::size_t TextColumn = NameWidth + 4;
    constexpr std::size_t LineWidth = 112;
    std::string text = "Usage: tetherfall [options]\n\n";
    for (const CommandLineOption& option : OptionTable)
    {
        std::string name(option.name);
        if (!option.valueName.empty())
        {
            name += " " + std::string(option.valueName);
        }
        // Pads short names to the text column: "--seed N" has 8 characters, so it gets 11 spaces,
        // and 2 + 8 + 11 = 21. A name of 17 or more gets just two spaces, which pushes the first
        // line of its help to the right while wrapped lines still start at the text column.
        const std::size_t gap = name.size() < NameWidth ? NameWidth + 2 - name.size() : 2;
        std::string line = "  " + name + std::string(gap, ' ');
        // Words wrap onto lines indented to the text column.
        bool fresh = true;
        std::size_t start = 0;
        while (start < option.help.size())
        {
            std::size_t end = option.help.find(' ', start);
            end = end == std::string_view::npos ? option.help.size() : end;
            const std::string_view word = option.help.substr(start, end - start);
            // The extra 1 is the space before the word. The first word on a line skips this test,
            // so a word too long for the width gets a line of its own instead of wrapping forever.
            if (!fresh && line.size() + 1 + word.size() > LineWidth)
            {
                text += line + "\n";
                line = std::string(TextColumn, ' ');
                fresh = true;
            }
            line += (fresh ? "" : " ") + std::string(word);
            fresh = false;
            // Steps over the space. After the last word, end is the text's length, so start passes
            // it and the loop ends.
            start = end + 1;
        }
        text += line + "\n";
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
        // Flag rows take no value, so in "--headless no" the "no" is read as the next option and
        // refused as unknown.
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
            // Advancing i here keeps the loop from reading the value as an option. The next
            // argument is taken whatever it looks like, so "--script --dev" names a file called
            // "--dev".
            value = arguments[++i];
        }
        // An option given twice is applied twice, and the later value wins.
        if (std::string error = option->apply(result.options, value); !error.empty())
        {
            result.error = argument + " " + error;
            return result;
        }
    }
    // A combination fault does not return early, so the folders below are still filled in; after a
    // fault in a single argument they may be empty. Callers should look at error before using the
    // options.
    result.error = CheckCombination(result.options);
    Options& o = result.options;
    // Empty can only mean not given, since NotEmpty refuses an empty folder name.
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
