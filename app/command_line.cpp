#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app
{

namespace
{

bool ParseSeconds(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= 0;
}

bool ParseCount(const std::string& text, std::uint64_t& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

/// A whole number from 1 up to a million.
bool ParsePositive(std::string_view text, int& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= 1 && out <= 1000000;
}

/// "A-B" with 1 <= A <= B, or a single level "A".
bool ParseLevels(const std::string& text, int& first, int& last)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
    {
        return ParsePositive(text, first) && ParsePositive(text, last);
    }
    const std::string_view view(text);
    return ParsePositive(view.substr(0, dash), first) && ParsePositive(view.substr(dash + 1), last) && first <= last;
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
    return "Usage: tetherfall [options]\n"
           "\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --check-content    check every content asset, print each fault, exit non-zero on any\n"
           "  --headless         run without a window or sound, at a fixed frame time\n"
           "  --sandbox          show the engine sandbox (shapes, rope, particles, widgets) instead of the game\n"
           "  --screenshot FILE  write a PNG of the frame at --at seconds (default 1) and quit; needs no display\n"
           "  --at SECONDS       when the screenshot is taken, in seconds of run time\n"
           "  --script FILE      run a play script (wait, tap, press, expect, dump...; see the README) and\n"
           "                     exit 0 when every line held, 1 with the failing line otherwise\n"
           "  --frames N         run N frames, then quit cleanly\n"
           "  --seed N           seed of the run's random generator (headless default: 0)\n"
           "  --save-dir DIR     where the save file lives (default: $XDG_DATA_HOME/tetherfall)\n"
           "  --state-dir DIR    where logs and analytics go (default: $XDG_STATE_HOME/tetherfall)\n"
           "  --log              keep the application log on and write it to standard error too\n"
           "  --dev              developer mode: the log and the debug tools on (console: double tap top right;\n"
           "                     frame rate: top left; hide the interface: bottom left)\n"
           "  --emulate-platform NAME  take that platform's paths (QA): android or linux\n"
           "  --notifications    list the pending local notifications and exit\n"
           "  --ad-failure KIND  make the local ad network fail: none, no-fill, load-failure, display-failure,\n"
           "                     never-closes\n"
           "  --autoplay         (with --headless) play levels from the menu as a person would, one JSON line per\n"
           "                     level on standard output, then a summary table\n"
           "  --levels A-B       the levels the autoplayer plays, each from a fresh save (default: 1)\n"
           "  --seeds N          the autoplayer plays each level with N seeds, from --seed up (default: 1)\n"
           "  --revive           the autoplayer watches the revive video when it is offered\n"
           "  --tap-shots DIR    (with --autoplay, without --headless) draw the game offscreen and write a picture\n"
           "                     of every tap of the autoplayer to DIR, its aim ringed\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments)
{
    ParseResult result;
    Options& o = result.options;
    bool atGiven = false;
    std::string autoplayOnly;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& a = arguments[i];
        auto value = [&](std::string& out) -> bool
        {
            if (i + 1 >= arguments.size())
            {
                result.error = a + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        auto count = [&](std::optional<std::uint64_t>& out) -> bool
        {
            std::string text;
            if (!value(text))
            {
                return false;
            }
            std::uint64_t parsed = 0;
            if (!ParseCount(text, parsed))
            {
                result.error = a + " needs a non-negative whole number, not '" + text + "'";
                return false;
            }
            out = parsed;
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h")
        {
            o.help = true;
        }
        else if (a == "--version")
        {
            o.version = true;
        }
        else if (a == "--check-content")
        {
            o.checkContent = true;
        }
        else if (a == "--headless")
        {
            o.headless = true;
        }
        else if (a == "--log")
        {
            o.log = true;
        }
        else if (a == "--dev")
        {
            o.dev = true;
        }
        else if (a == "--sandbox")
        {
            o.sandbox = true;
        }
        else if (a == "--screenshot")
        {
            ok = value(o.screenshot);
        }
        else if (a == "--at")
        {
            std::string text;
            ok = value(text);
            if (ok && !ParseSeconds(text, o.screenshotAt))
            {
                result.error = "--at needs a non-negative number of seconds, not '" + text + "'";
                ok = false;
            }
            atGiven = ok;
        }
        else if (a == "--script")
        {
            ok = value(o.script);
        }
        else if (a == "--frames")
        {
            ok = count(o.frames);
        }
        else if (a == "--seed")
        {
            ok = count(o.seed);
        }
        else if (a == "--save-dir")
        {
            ok = value(o.saveDir);
        }
        else if (a == "--state-dir")
        {
            ok = value(o.stateDir);
        }
        else if (a == "--emulate-platform")
        {
            ok = value(o.emulatePlatform);
            if (ok && o.emulatePlatform != "android" && o.emulatePlatform != "linux")
            {
                result.error = "--emulate-platform takes android or linux, not '" + o.emulatePlatform + "'";
                ok = false;
            }
        }
        else if (a == "--notifications")
        {
            o.notifications = true;
        }
        else if (a == "--ad-failure")
        {
            ok = value(o.adFailure);
            if (ok && o.adFailure != "none" && o.adFailure != "no-fill" && o.adFailure != "load-failure" &&
                o.adFailure != "display-failure" && o.adFailure != "never-closes")
            {
                result.error = "unknown --ad-failure '" + o.adFailure + "'";
                ok = false;
            }
        }
        else if (a == "--autoplay")
        {
            o.autoplay = true;
        }
        else if (a == "--tap-shots")
        {
            ok = value(o.tapShots);
            autoplayOnly = ok ? a : autoplayOnly;
        }
        else if (a == "--revive")
        {
            o.revive = true;
        }
        else if (a == "--levels")
        {
            std::string text;
            ok = value(text);
            if (ok && !ParseLevels(text, o.firstLevel, o.lastLevel))
            {
                result.error = "--levels needs A-B with 1 <= A <= B, or one level, not '" + text + "'";
                ok = false;
            }
            autoplayOnly = ok ? a : autoplayOnly;
        }
        else if (a == "--seeds")
        {
            std::string text;
            ok = value(text);
            if (ok && !ParsePositive(text, o.seeds))
            {
                result.error = "--seeds needs a whole number from 1, not '" + text + "'";
                ok = false;
            }
            autoplayOnly = ok ? a : autoplayOnly;
        }
        else
        {
            result.error = "unknown option '" + a + "'";
            ok = false;
        }
        if (!ok)
        {
            return result;
        }
    }
    if (atGiven && o.screenshot.empty())
    {
        result.error = "--at goes with --screenshot FILE";
        return result;
    }
    if (!o.screenshot.empty() && o.headless)
    {
        result.error = "--screenshot needs the renderer: leave out --headless";
        return result;
    }
    if (o.revive)
    {
        autoplayOnly = "--revive";
    }
    if (!autoplayOnly.empty() && !o.autoplay)
    {
        result.error = autoplayOnly + " goes with --autoplay";
        return result;
    }
    if (o.autoplay && (o.headless == !o.tapShots.empty() || !o.script.empty() || !o.screenshot.empty()))
    {
        result.error = "--autoplay plays with --headless, or drawn offscreen with --tap-shots DIR (no --headless); "
                       "not with --script or --screenshot";
        return result;
    }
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
