#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app
{

struct Options
{
    bool help = false;
    bool version = false;
    /// Check every content asset, print the faults and exit (non-zero on any fault).
    bool checkContent = false;
    bool headless = false;
    bool log = false;
    /// Developer mode: the application log and the debug tools on, whatever the shipped settings say.
    bool dev = false;
    /// Show the engine's sandbox scene instead of the game.
    bool sandbox = false;
    /// Write a PNG of the frame drawn at `screenshotAt` seconds to this file, then quit.
    std::string screenshot;
    std::optional<double> screenshotAt;
    /// Timed pointer events to play instead of the mouse (see ScriptedInput::Parse).
    std::string script;
    /// Seconds of run time a play script may take in all before it fails.
    double scriptLimit = 600.0; // DefaultScriptLimitSeconds of play_script.h
    /// Frames to run before quitting; none: run until closed.
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    /// The content folder; empty: found by ContentLocator.
    std::string contentDir;
    std::string saveDir;
    std::string stateDir;
    /// Take another platform's paths (QA): "android" asks for ad consent as a phone does.
    std::string emulatePlatform;
    /// List the pending local notifications and exit.
    bool notifications = false;
    /// Failure the local ad network injects: "none", "no-fill", "load-failure", "display-failure", "never-closes".
    std::string adFailure;
    /// Play levels from the menu as a person would and report each (needs --headless).
    bool autoplay = false;
    /// The levels the autoplayer plays, first to last.
    int firstLevel = 1;
    int lastLevel = 1;
    /// Seeds per level, from --seed (0 when not given) up.
    int seeds = 1;
    /// The autoplayer watches the revive video when it is offered.
    bool revive = false;
    /// The autoplayer shoots this special rope (the debug console's SpecialRope variable); 0: the ordinary one.
    int specialRope = 0;
    /// The autoplayer draws the game (offscreen) and writes a picture of every tap here.
    std::string tapShots;

    /// When the screenshot is taken (1 s unless --at says otherwise).
    double ScreenshotSeconds() const { return screenshotAt.value_or(1.0); }
};

/// One command-line option: its name, the name of its value (empty for a switch), its help text (one
/// paragraph, wrapped by whoever shows it) and what it does to the options: a switch sets `flag`; an option with a
/// value calls `apply`, which returns an error without the option's name ("needs ...") or an empty string.
struct CommandLineOption
{
    std::string_view name = {};
    /// Another spelling ("-h"), or empty.
    std::string_view alias = {};
    std::string_view valueName = {};
    std::string_view help = {};
    bool Options::*flag = nullptr;
    std::string (*apply)(Options& options, const std::string& value) = nullptr;
};

/// Every option, in the order the usage text lists them (for the help, the manual page and shell completion).
std::span<const CommandLineOption> CommandLineOptions();

struct ParseResult
{
    Options options;
    /// Empty when the command line is valid.
    std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

/// $XDG_DATA_HOME/tetherfall, else ~/.local/share/tetherfall.
std::string DefaultSaveDir();
/// $XDG_STATE_HOME/tetherfall, else ~/.local/state/tetherfall.
std::string DefaultStateDir();

} // namespace app
