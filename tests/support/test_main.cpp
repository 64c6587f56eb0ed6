#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/expected_error_lines.h"

namespace
{

/// Fails a test on an error line it did not declare (see ExpectedErrorLines): a programmer error or a swallowed
/// failure that the code only logs would otherwise pass unseen. It hears the log switched off as well, since the
/// shipped settings switch it off after launch.
class ErrorLineCheck : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        unexpected.clear();
        watcher = engine::Log::AddWatcher(
            [this](engine::LogLevel level, std::string_view message)
            {
                if (level == engine::LogLevel::Error && !testsupport::ExpectedErrorLines::Declared())
                {
                    unexpected.emplace_back(message);
                }
            });
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        engine::Log::RemoveSink(watcher);
        for (const std::string& line : unexpected)
        {
            ADD_FAILURE() << "unexpected error line in the log: " << line
                          << "\n(mend the fault, or declare the line with testsupport::ExpectedErrorLines or a "
                             "LogCapture when the test means to provoke it)";
        }
        unexpected.clear();
    }

private:
    int watcher = 0;
    std::vector<std::string> unexpected;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorLineCheck);
    return RUN_ALL_TESTS();
}
