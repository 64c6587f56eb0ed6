#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "tests/support/temp_dir.h"

namespace
{

struct ProcessResult
{
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

ProcessResult RunGame(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), TETHERFALL_EXECUTABLE);
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        std::vector<char*> argv;
        for (std::string& a : arguments)
        {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    ProcessResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    {
        result.output.append(buffer, std::size_t(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(HeadlessRun, RunsTheLaunchSequenceForItsFramesAndSavesOnQuit)
{
    testsupport::TempDir saves;
    testsupport::TempDir state;
    const ProcessResult run = RunGame({"--headless", "--frames", "120", "--seed", "7", "--save-dir",
                                       saves.Path().string(), "--state-dir", state.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Quitting delivers focus loss and pause: the offline time is saved.
    engine::SaveStore store(saves.Path());
    EXPECT_TRUE(store.Exists("VL_LTO"));
    EXPECT_TRUE(std::filesystem::exists(state.Path() / "tetherfall.log"));
}

TEST(HeadlessRun, CommandLineErrorsGoToStandardErrorWithANonZeroCode)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--frames", "ten"}, 2, "non-negative whole number"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--frames", "1"}, 2, "only headless mode exists yet"},
        {{"--help"}, 0, "--headless"},
        {{"--version"}, 0, "tetherfall " TETHERFALL_VERSION},
    };
    for (const Case& c : cases)
    {
        const ProcessResult run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.front() << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments.front() << ": " << run.output;
    }
}

} // namespace
