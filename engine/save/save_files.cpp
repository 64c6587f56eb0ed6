/*
 * Builds names for the files around a save and checks whether they are free, without creating,
 * moving or deleting anything.
 */
#include "engine/save/save_files.h"

#include <ctime>
#include <string>

namespace engine
{

namespace
{

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

std::filesystem::path SaveFiles::WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    std::filesystem::path result = path;
    // Appends to the last name; the / operator would start a new path component.
    result += suffix;
    return result;
}

bool SaveFiles::Taken(const std::filesystem::path& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link to nowhere still counts.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string SaveFiles::UriPath(std::string_view path)
{
    std::string escaped;
    for (const char c : path)
    {
        // Left alone, a '?' would start the query and cut the path short. It is 0x3F, so it
        // becomes "%3F".
        if (c == '%' || c == '?' || c == '#')
        {
            constexpr char Hex[] = "0123456789ABCDEF";
            escaped += '%';
            escaped += Hex[(unsigned char)c >> 4];
            escaped += Hex[(unsigned char)c & 0xf];
        }
        else
        {
            escaped += c;
        }
    }
    return escaped;
}

std::filesystem::path SaveFiles::AsideName(const std::filesystem::path& file)
{
    // Taken once, with a resolution of one second; later attempts differ only by their number.
    const std::string stamp = Timestamp();
    for (int attempt = 1;; ++attempt)
    {
        std::filesystem::path target =
            WithSuffix(file, ".corrupt-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : ""));
        if (!Taken(target) && !Taken(WithSuffix(target, "-wal")) && !Taken(WithSuffix(target, "-shm")))
        {
            return target;
        }
    }
}

} // namespace engine
