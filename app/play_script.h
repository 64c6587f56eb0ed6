#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace app
{

class GameHarness;

/// A play script: one command a line, run in order against the game (see the README for the commands).
/// `#` starts a comment; blank lines are skipped; quoted arguments may hold blanks.
struct PlayScript
{
    struct Line
    {
        int number = 0;
        std::string text;
        std::vector<std::string> words;
    };

    std::vector<Line> lines;

    /// Reads a script; an unknown command or a malformed argument is an error naming the line.
    static engine::Result<PlayScript> Parse(std::string_view text, std::string_view name = "script");
    static engine::Result<PlayScript> LoadFile(const std::filesystem::path& file);
};

/// Runs a script to its end or to its first failing line. Dump lines go to `out`; a failure's message
/// ("<name>:<line>: <what>") to `err`. Returns whether every line held.
bool RunPlayScript(const PlayScript& script, GameHarness& harness, std::FILE* out, std::FILE* err,
                   std::string_view name = "script");

} // namespace app
