#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

/// The application log. One global switch turns every line on or off; with it off nothing
/// is written anywhere. Lines go to every installed sink (standard error by default).
/// Main-thread use only.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Adds a sink and returns its id. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Adds a watcher and returns its id: a sink that hears every line, the log switched on or off (the test
    /// runner fails a test on an error line that the shipped settings would have kept quiet). Removed with RemoveSink.
    static int AddWatcher(Sink watcher);
    /// Writes to standard error (on by default).
    static void SetConsoleEnabled(bool enabled);
    /// Appends every line to the given file as well; an empty path closes it.
    /// Returns false (and logs an error) when the file cannot be opened.
    static bool SetFile(const std::string& path);

    static std::string_view LevelName(LogLevel level);
};

} // namespace engine
