/*
 * Keeps the help text of the command-line options in one constant table and hands it out as a
 * read-only span, so that whatever lists the options works from the same rows in the same order.
 * The rows are words only: they hold no parser and no default values.
 */
#include "app/option_help.h"

namespace app
{

namespace
{

// An empty second field marks a switch that takes no value. Long texts are built from adjacent
// string literals, which the language joins with nothing between them, so each piece but the last
// must end in its own space. Defaults such as "default: 1" are typed by hand here and must be
// edited along with the code that applies them.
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
    {"--autoplay", "",
     "(with --headless) play levels from the menu as a person would, one JSON line per level on standard output, "
     "then a summary table"},
    {"--levels", "A-B", "the levels the autoplayer plays, each from a fresh save (default: 1)"},
    {"--seeds", "N", "the autoplayer plays each level with N seeds, from --seed up (default: 1)"},
    {"--revive", "", "the autoplayer watches the revive video when it is offered"},
    {"--tap-shots", "DIR",
     "(with --autoplay, without --headless) draw the game offscreen and write a picture of every tap of the "
     "autoplayer to DIR, its aim ringed"},
};

} // namespace

// The span and the string views in it refer to static storage, so callers may keep them for the
// whole run without copying. Its length comes from the array, so a new row needs no count changed.
std::span<const OptionHelp> OptionHelpTable()
{
    return Table;
}

} // namespace app
