#include "app/option_help.h"

namespace app
{

namespace
{

constexpr OptionHelp Table[] = {
    {"--help", "", "show this help and exit"},
    {"--version", "", "show the version and exit"},
    {"--check-content", "", "check every content asset, print each fault, exit non-zero on any"},
    {"--headless", "", "run without a window or sound, at a fixed frame time"},
    {"--sandbox", "", "show the engine sandbox (shapes, rope, particles, widgets) instead of the game"},
    {"--screenshot", "FILE", "write a PNG of the frame at --at seconds (default 1) and quit; needs no display"},
    {"--at", "SECONDS", "when the screenshot is taken, in seconds of run time"},
    {"--script", "FILE",
     "run a play script (wait, tap, press, expect, dump...; see the README) and exit 0 when every line held, 1 "
     "with the failing line otherwise"},
    {"--frames", "N", "run N frames, then quit cleanly"},
    {"--seed", "N", "seed of the run's random generator (headless default: 0)"},
    {"--content-dir", "DIR",
     "the game's content folder (default: $TETHERFALL_CONTENT, else ../share/tetherfall beside the executable, "
     "else the build's source tree)"},
    {"--save-dir", "DIR", "where the save file lives (default: $XDG_DATA_HOME/tetherfall)"},
    {"--state-dir", "DIR", "where logs and analytics go (default: $XDG_STATE_HOME/tetherfall)"},
    {"--log", "", "keep the application log on and write it to standard error too"},
    {"--dev", "",
     "developer mode: the log and the debug tools on (console: double tap top right; frame rate: top left; hide "
     "the interface: bottom left)"},
    {"--emulate-platform", "NAME", "take that platform's paths (QA): android or linux"},
    {"--notifications", "", "list the pending local notifications and exit"},
    {"--ad-failure", "KIND",
     "make the local ad network fail: none, no-fill, load-failure, display-failure, never-closes"},
};

} // namespace

std::span<const OptionHelp> OptionHelpTable()
{
    return Table;
}

} // namespace app
