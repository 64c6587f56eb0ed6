/*
 * Sends log lines to standard error, an optional file and a list of callbacks, all kept in one
 * process-wide state. The level helpers funnel into one write routine, which serves the console,
 * then the file, then the callbacks. While the log is off, only callbacks marked as watchers are
 * reached. Sinks and watchers share one list and one id counter, so the same call removes either.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/private_files.h"

namespace engine
{

namespace
{

struct SinkEntry
{
    int id;
    Log::Sink sink;
    /// Hears the lines written while the log is off, too.
    bool watcher = false;
};

struct LogState
{
    bool enabled = true;
    bool console = true;
    std::FILE* file = nullptr;
    std::string path;
    // Starts from the size at opening and grows with each line, so the rotation test needs no file
    // system query.
    std::uintmax_t fileBytes = 0;
    // Not wound back on removal, so a stale id does not hit a newer sink.
    int nextId = 1;
    std::vector<SinkEntry> sinks;
};

LogState& State()
{
    // Built on first use, so logging also works from other static initialisers.
    static LogState state;
    return state;
}

// Called only while the log is off. When it is on, Write reaches watchers through the full list,
// so they do not hear a line twice.
void WriteToWatchers(const LogState& state, LogLevel level, std::string_view message)
{
    const std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& entry : sinks)
    {
        if (entry.watcher)
        {
            entry.sink(level, message);
        }
    }
}

} // namespace

void Log::SetEnabled(bool enabled)
{
    State().enabled = enabled;
}

bool Log::IsEnabled()
{
    return State().enabled;
}

void Log::Info(std::string_view message)
{
    Write(LogLevel::Info, message);
}

void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

std::string_view Log::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    if (!state.enabled)
    {
        WriteToWatchers(state, level, message);
        return;
    }
    const std::string_view name = LevelName(level);
    if (state.console)
    {
        // The views need not end in a null, so each is printed by its length.
        std::fprintf(stderr, "[%.*s] %.*s\n", int(name.size()), name.data(), int(message.size()), message.data());
    }
    if (state.file)
    {
        const int written = std::fprintf(state.file, "[%.*s] %.*s\n", int(name.size()), name.data(),
                                         int(message.size()), message.data());
        // Flushed per line, so a crash does not lose lines still in the buffer.
        std::fflush(state.file);
        // fprintf returns a negative number on failure, which must not reach the unsigned count.
        state.fileBytes += written > 0 ? std::uintmax_t(written) : 0;
        if (state.fileBytes > PrivateFiles::RotateBytes)
        {
            // A long run's log is rotated as it goes, not only at launch.
            std::fclose(state.file);
            // If this returns null, file output stops until SetFile opens a file again.
            state.file = PrivateFiles::OpenLog(state.path);
            state.fileBytes = 0;
        }
    }
    // A sink may add or remove sinks while it runs: call a copy.
    const std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& entry : sinks)
    {
        entry.sink(level, message);
    }
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink), false});
    return id;
}

int Log::AddWatcher(Sink watcher)
{
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(watcher), true});
    return id;
}

void Log::RemoveSink(int id)
{
    std::erase_if(State().sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleEnabled(bool enabled)
{
    State().console = enabled;
}

bool Log::SetFile(const std::string& path)
{
    LogState& state = State();
    // The old file is closed before the new one is tried, so a failed call leaves no file open.
    if (state.file)
    {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (path.empty())
    {
        return true;
    }
    state.path = path;
    state.file = PrivateFiles::OpenLog(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The file may already hold earlier lines; they count towards rotation.
    state.fileBytes = error ? 0 : size;
    if (!state.file)
    {
        // The file handle is null here, so this line skips the file and cannot fail in the same
        // way again.
        Error("Could not open the log file " + path);
        return false;
    }
    return true;
}

} // namespace engine
