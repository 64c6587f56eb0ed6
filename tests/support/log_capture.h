#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/expected_error_lines.h"

namespace testsupport
{

/// Records every log line written while it lives, and keeps them off the console. The test reads what it
/// records, so its error lines are expected ones; a fixture's capture, which every test of the fixture has, is made
/// `Checked` instead, and a test of the fixture that provokes an error line says so with ExpectErrors().
class LogCapture
{
public:
    enum class ErrorLines
    {
        Expected,
        Checked,
    };

    explicit LogCapture(ErrorLines errors = ErrorLines::Expected)
    {
        if (errors == ErrorLines::Expected)
        {
            ExpectErrors();
        }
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
    /// From now on, error lines are what the test expects.
    void ExpectErrors()
    {
        if (!expected)
        {
            expected.emplace();
        }
    }

    std::vector<Line> lines;

private:
    std::optional<ExpectedErrorLines> expected;
    int sinkId = 0;
};

} // namespace testsupport
