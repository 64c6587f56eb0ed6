#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{

/// Names of the files beside a save: a damaged one's place aside, a companion's name, a URI for SQLite.
class SaveFiles
{
public:
    /// A free name to move a damaged file aside to: `<file>.corrupt-<timestamp>` (with "-2"... when taken, also by
    /// a moved -wal or -shm).
    static std::filesystem::path AsideName(const std::filesystem::path& file);
    /// `path` with `suffix` added to its file name ("save.db" and "-wal": "save.db-wal").
    static std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);
    /// Whether anything (a file, a folder, a dangling link) has that name.
    static bool Taken(const std::filesystem::path& path);
    /// A file path as the path of a "file:" URI: the characters a URI gives a meaning to are escaped.
    static std::string UriPath(std::string_view path);
};

} // namespace engine
