#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace app
{

class GameHarness;
class PlayScriptRun;

/// A play script: one command a line, run in order against the game (see the README for the commands).
/// `#` starts a comment; blank lines are skipped; quoted arguments may hold blanks. Every line is parsed once,
/// into the step it runs.
struct PlayScript
{
    /// Runs one line against the game; an empty string when it held, else what went wrong.
    using Step = std::function<std::string(PlayScriptRun&)>;

    struct Line
    {
        int number = 0;
        std::string text;
        Step run;
    };

    std::vector<Line> lines;

    /// Reads a script; an unknown command or a malformed argument is an error naming the line.
    static engine::Result<PlayScript> Parse(std::string_view text, std::string_view name = "script");
    static engine::Result<PlayScript> LoadFile(const std::filesystem::path& file);
};

/// One command of the script language: the words it starts with, its arguments, and its parser, which turns
/// the arguments into the step the line runs (or returns the fault with the arguments).
struct PlayScriptCommand
{
    std::string_view name;
    std::string_view arguments;
    std::string_view help;
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string (*parse)(const std::vector<std::string>& arguments, PlayScript::Step& step);
};

/// Every command, in the order the README lists them.
std::span<const PlayScriptCommand> PlayScriptCommands();

/// Seconds of run time a script may take in all unless the caller gives another limit.
inline constexpr double DefaultScriptLimitSeconds = 600.0;

/// Runs a script to its end or to its first failing line, within `limitSeconds` of run time (a line still
/// waiting then fails). Dump lines go to `out`; a failure's message ("<name>:<line>: <what>") to `err`.
/// Returns whether every line held.
bool RunPlayScript(const PlayScript& script, GameHarness& harness, std::FILE* out, std::FILE* err,
                   std::string_view name = "script", double limitSeconds = DefaultScriptLimitSeconds);

} // namespace app
