/*
 * Makes folders and files with owner-only modes and rotates logs by size. OpenLog rotates first
 * and then opens by name, so a rotated log starts again as a new file. File system failures come
 * back as false or null.
 */
#include "engine/core/private_files.h"

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{

namespace
{

std::filesystem::path Numbered(const std::filesystem::path& file, int number)
{
    std::filesystem::path numbered = file;
    numbered += "." + std::to_string(number);
    return numbered;
}

} // namespace

bool PrivateFiles::MakeFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> missing;
    // Climbs to the nearest existing ancestor, collecting the deepest folder first; the loop below
    // runs backwards so that each parent exists before its child.
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, error); at = at.parent_path())
    {
        missing.push_back(at);
        if (at == at.parent_path())
        {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    {
        // EEXIST passes because something else may have made the folder meanwhile; the final
        // is_directory check still rejects a plain file there.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
        {
            return false;
        }
    }
    return std::filesystem::is_directory(folder, error);
}

bool PrivateFiles::Create(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
    {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
}

bool PrivateFiles::RotateIfOver(const std::filesystem::path& file, std::uintmax_t cap)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size <= cap)
    {
        return false;
    }
    // Works from the oldest down so that no rename overwrites a kept file: .3 goes, .2 becomes .3,
    // .1 becomes .2, then the log becomes .1. Gaps in the numbers do no harm, as only the last
    // rename decides the result.
    std::filesystem::remove(Numbered(file, KeptFiles), error);
    for (int number = KeptFiles - 1; number >= 1; --number)
    {
        std::filesystem::rename(Numbered(file, number), Numbered(file, number + 1), error);
    }
    std::filesystem::rename(file, Numbered(file, 1), error);
    return !error;
}

std::FILE* PrivateFiles::OpenLog(const std::filesystem::path& file, std::uintmax_t cap)
{
    RotateIfOver(file, cap);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "a");
    if (!stream)
    {
        ::close(fd);
    }
    return stream;
}

} // namespace engine
