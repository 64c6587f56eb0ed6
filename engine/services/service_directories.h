#pragma once

#include <filesystem>

namespace engine
{

/// Where the device services keep their files: the state directory (logs, analytics sinks, the local
/// ad network's records) and the save directory (things that must outlive the process, such as the
/// pending notifications). The application sets both at start; tests point them at temp dirs.
class ServiceDirectories
{
public:
    static void SetStateDir(std::filesystem::path dir) { stateDir = std::move(dir); }
    static void SetSaveDir(std::filesystem::path dir) { saveDir = std::move(dir); }
    /// Empty until set: the services then write nothing to disk.
    static const std::filesystem::path& StateDir() { return stateDir; }
    static const std::filesystem::path& SaveDir() { return saveDir; }

private:
    static inline std::filesystem::path stateDir;
    static inline std::filesystem::path saveDir;
};

} // namespace engine
