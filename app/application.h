#pragma once

#include "app/command_line.h"

namespace app
{

/// Starts the game with the given options and runs it until it is closed or has run its frames.
/// Returns the process exit code: 0 after a clean quit, 1 when start-up failed.
int RunApplication(const Options& options);

/// Asks a running application to quit cleanly at the end of its frame (signal-safe).
void RequestQuit();

} // namespace app
