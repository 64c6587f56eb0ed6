/*
 * Starts helper programs without a shell, and can tell beforehand whether one is there by walking
 * PATH itself. A launch reports only a failure to start: the child's exit status is collected and
 * dropped.
 */
#include "engine/services/process_launcher.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine
{

bool ProcessLauncher::Launch(const std::vector<std::string>& arguments, std::string& error)
{
    if (arguments.empty() || arguments[0].empty())
    {
        error = "no program to start";
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
    {
        // The pointers borrow from `arguments`, which outlives the call; the cast only fits the C
        // signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int result = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0)
    {
        // The spawn call returns its error number, so `errno` is not consulted.
        error = arguments[0] + ": " + std::strerror(result);
        return false;
    }
    // An ended child stays a zombie until it is waited for. The pid is captured by value because
    // the thread outlives this call.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

bool ProcessLauncher::IsInstalled(std::string_view program)
{
    if (program.empty())
    {
        return false;
    }
    if (program.find('/') != std::string_view::npos)
    {
        return access(std::string(program).c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty())
    {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        // An empty PATH entry means the current directory: "/usr/bin::/bin" tries /usr/bin, then
        // ".", then /bin.
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
        // Directories usually carry the execute bit too, so `access` alone would accept one.
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
        {
            return true;
        }
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    return false;
}

} // namespace engine
