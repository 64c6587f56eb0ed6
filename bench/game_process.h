#pragma once

// Runs the game executable as a child process for the benchmarks that time or weigh a whole run: the start-up
// and the peak memory. TETHERFALL_BENCH_EXECUTABLE names another build of the game to compare with.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace benchsupport
{

struct ChildRun
{
    bool ok = false;
    double seconds = 0.0;
    /// Peak resident memory of the child, in megabytes.
    double peakMegabytes = 0.0;
};

inline std::string GameExecutable()
{
    const char* other = std::getenv("TETHERFALL_BENCH_EXECUTABLE");
    return other && *other ? other : TETHERFALL_EXECUTABLE;
}

/// A fresh directory for one run's save and state, removed with the object.
class RunDirectory
{
public:
    RunDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tetherfall-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~RunDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    std::filesystem::path path;
};

/// Runs the game with the arguments (its save and state in a fresh directory) and the extra environment
/// ("NAME=value"), output thrown away; wall time from spawn to exit and the child's peak memory.
inline ChildRun RunGame(std::vector<std::string> arguments, const std::vector<std::string>& environment = {})
{
    RunDirectory dir;
    arguments.insert(arguments.begin(), GameExecutable());
    arguments.push_back("--save-dir");
    arguments.push_back((dir.path / "save").string());
    arguments.push_back("--state-dir");
    arguments.push_back((dir.path / "state").string());
    std::vector<char*> argv;
    for (std::string& a : arguments)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        env.emplace_back(*e);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env)
    {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
    {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid)
        {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

} // namespace benchsupport
