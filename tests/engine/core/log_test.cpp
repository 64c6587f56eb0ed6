/*
 * Exercises the process-wide log through its static functions: the on/off switch, the log file,
 * sinks, and watchers. Lines written by a test are compared with what a capture, a file or a
 * recording lambda received. The switch and the registered callbacks outlive a single call, so the
 * tests turn the log back on and take out the callbacks they add.
 */
#include "engine/core/log.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using engine::Log;
using engine::LogLevel;

TEST(Log, TheSwitchSilencesEveryLineEverywhere)
{
    testsupport::TempDir folder;
    testsupport::LogCapture capture;
    ASSERT_TRUE(Log::SetFile(folder / "run.log"));
    Log::SetEnabled(false);
    Log::Error("hidden");
    EXPECT_FALSE(Log::IsEnabled());
    Log::SetEnabled(true);
    Log::Warning("shown");
    Log::SetFile("");

    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines[0].text, "shown");
    std::stringstream file;
    file << std::ifstream(folder / "run.log").rdbuf();
    EXPECT_EQ(file.str(), "[warning] shown\n");
}

TEST(Log, AWatcherHearsTheLinesOfASilencedLogAsWell)
{
    testsupport::LogCapture capture;
    std::vector<std::string> heard;
    // The message arrives as a string_view, so the lambda stores a string of its own that stays
    // valid after the call.
    const int watcher = Log::AddWatcher([&](LogLevel, std::string_view message) { heard.emplace_back(message); });
    Log::SetEnabled(false);
    Log::Error("hidden");
    Log::SetEnabled(true);
    Log::Info("shown");
    // The id from AddWatcher goes to RemoveSink, as a sink's id does. After this "after" reaches
    // only the capture, whose two lines are "shown" and "after".
    Log::RemoveSink(watcher);
    Log::Info("after");

    EXPECT_EQ(heard, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_EQ(capture.lines.size(), 2u) << "the silenced line reached no sink";
}

TEST(Log, SinksRunInOrderAndMayRemoveThemselvesWhileALineIsWritten)
{
    testsupport::LogCapture capture;
    std::vector<std::string> calls;
    int first = 0;
    // The lambda holds `first` by reference, since the id is known only once AddSink has returned;
    // a copy would still hold 0 when the first line comes.
    first = Log::AddSink(
        [&](LogLevel, std::string_view message)
        {
            calls.push_back("first " + std::string(message));
            Log::RemoveSink(first);
        });
    const int second =
        Log::AddSink([&](LogLevel, std::string_view message) { calls.push_back("second " + std::string(message)); });
    Log::Info("a");
    Log::Info("b");
    Log::RemoveSink(second);
    Log::Info("c");
    EXPECT_EQ(calls, (std::vector<std::string>{"first a", "second a", "second b"}));
    EXPECT_EQ(capture.lines.size(), 3u);
}

TEST(Log, AFileThatCannotBeOpenedIsReported)
{
    testsupport::TempDir folder;
    testsupport::LogCapture capture;
    // The folder in the middle of the path does not exist, so opening fails. The report itself
    // goes through the log, which is why the capture is set up before this call.
    EXPECT_FALSE(Log::SetFile(folder / "no such folder/run.log"));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("no such folder"));
}
