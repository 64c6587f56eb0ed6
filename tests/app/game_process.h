#pragma once

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testsupport
{

struct ProcessResult
{
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

/// Runs the tetherfall executable with these arguments and waits for it; `inChild`, when given, runs in the
/// child just before the game starts (to drop privileges, say), and exits it with 126 on returning false.
inline ProcessResult RunGame(std::vector<std::string> arguments, bool (*inChild)() = nullptr)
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
        if (inChild && !inChild())
        {
            _exit(126);
        }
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

} // namespace testsupport
