#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace engine
{

/// The player's own files (saves, logs, analytics): folders we make are 0700, files we make are 0600, and a log
/// that grows past its cap is rotated ("x.log" becomes "x.log.1", the oldest of the few kept goes).
class PrivateFiles
{
public:
    /// A file over this is rotated before the next line is added.
    static constexpr std::uintmax_t RotateBytes = 4 * 1024 * 1024;
    /// Old files kept beside the current one ("x.log.1" to "x.log.3").
    static constexpr int KeptFiles = 3;

    /// Makes the folder and the missing folders above it, each made one 0700; folders already there keep their
    /// mode. False when the folder is not there afterwards.
    static bool MakeFolders(const std::filesystem::path& folder);
    /// Makes an empty 0600 file when there is none; a file already there is left as it is.
    static bool Create(const std::filesystem::path& file);
    /// Opens the file to add lines at its end (made 0600 when new), rotating it first when it is over `cap`.
    static std::FILE* OpenLog(const std::filesystem::path& file, std::uintmax_t cap = RotateBytes);
    /// Rotates the file when it is over `cap`; true when it did.
    static bool RotateIfOver(const std::filesystem::path& file, std::uintmax_t cap = RotateBytes);
};

} // namespace engine
