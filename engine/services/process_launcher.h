#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Starts desktop helper programs (the browser opener, the notification tool) from an argument
/// vector: no shell is involved, so no argument is ever parsed as a command.
class ProcessLauncher
{
public:
    /// Starts `arguments[0]` (looked up on PATH) with the rest as its arguments and does not wait for
    /// it; the child is reaped in the background. False with `error` set when it could not be started.
    static bool Launch(const std::vector<std::string>& arguments, std::string& error);
    /// Whether a program of that name is on PATH (or, for a path with a slash, is executable).
    static bool IsInstalled(std::string_view program);
};

} // namespace engine
