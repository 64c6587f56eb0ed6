#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "app/option_help.h"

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
    constexpr std::size_t NameWidth = 17;
    constexpr std::size_t TextColumn = NameWidth + 4;
    constexpr std::size_t LineWidth = 112;
    std::string text = "Usage: tetherfall [options]\n\n";
    for (const OptionHelp& entry : OptionHelpTable())
    {
        std::string name(entry.option);
        if (!entry.argument.empty())
        {
            name += " " + std::string(entry.argument);
        }
        const std::size_t gap = name.size() < NameWidth ? NameWidth + 2 - name.size() : 2;
        std::string line = "  " + name + std::string(gap, ' ');
        // Words wrap onto lines indented to the text column.
        bool fresh = true;
        std::size_t start = 0;
        while (start < entry.text.size())
        {
            std::size_t end = entry.text.find(' ', start);
            end = end == std::string_view::npos ? entry.text.size() : end;
            const std::string_view word = entry.text.substr(start, end - start);
            if (!fresh && line.size() + 1 + word.size() > LineWidth)
            {
                text += line + "\n";
                line = std::string(TextColumn, ' ');
                fresh = true;
            }
            line += (fresh ? "" : " ") + std::string(word);
            fresh = false;
            start = end + 1;
        }
        text += line + "\n";
    }
    return text;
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
        else if (a == "--content-dir")
        {
            ok = value(o.contentDir);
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
