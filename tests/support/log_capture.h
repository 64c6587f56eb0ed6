#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testsupport
{

/// Records every log line written while it lives, and keeps them off the console.
class LogCapture
{
public:
    LogCapture()
    {
        engine::Log::SetEnabled(true);
        engine::Log::SetConsoleEnabled(false);
        sinkId = engine::Log::AddSink(
            [this](engine::LogLevel level, std::string_view message) {
                lines.push_back({level, std::string(message)});
            });
    }
    ~LogCapture()
    {
        engine::Log::RemoveSink(sinkId);
        engine::Log::SetConsoleEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line
    {
        engine::LogLevel level;
        std::string text;
    };

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> result;
        for (const Line& line : lines)
        {
            if (line.level == engine::LogLevel::Error)
            {
                result.push_back(line.text);
            }
        }
        return result;
    }
    bool Contains(std::string_view fragment) const
    {
        for (const Line& line : lines)
        {
            if (line.text.find(fragment) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;

private:
    int sinkId = 0;
};

} // namespace testsupport
