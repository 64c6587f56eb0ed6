/*
 * Keeps drawn pictures in files and redraws those that do not check out. Painted records size and
 * paint function under the name, then gives the texture a function that tries Read first and falls
 * back to painting and Write. Refresh walks the same record and brings the files up to date. The
 * folder is looked up through FileOf at each use, so SetDirectory also affects pictures registered
 * earlier whose pixels have not been asked for yet.
 */
#include "engine/render/picture_cache.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <vector>

#include "engine/core/cache_file.h"
#include "engine/core/resources.h"

namespace engine
{

namespace
{

constexpr char Magic[8] = {'T', 'F', 'P', 'I', 'C', 'T', 'R', '1'};

// Handed to CacheFile as raw bytes, 8 + 4 + 4 + 8 = 24 with no padding between fields. A change of
// layout needs a different Magic, so that Read turns away files written before it.
struct Header
{
    char magic[8];
    std::int32_t width;
    std::int32_t height;
    std::uint64_t checksum;
};

struct Entry
{
    int width = 0;
    int height = 0;
    std::function<Raster()> paint;
};

std::filesystem::path& Directory()
{
    static std::filesystem::path dir;
    return dir;
}

/// Every picture made through the cache, by name (the last one made under a name), for Refresh.
std::map<std::string, Entry>& Entries()
{
    static std::map<std::string, Entry> entries;
    return entries;
}

std::filesystem::path FileOf(const std::string& name)
{
    const std::filesystem::path dir = Directory().empty() ? Resources::ContentRoot() / "Pictures" : Directory();
    // The ending is appended to the string, so a dot in the name survives: "a.b" becomes
    // "a.b.picture".
    return dir / (name + ".picture");
}

std::uint64_t Checksum(const Raster& picture)
{
    return CacheFile::Checksum(std::as_bytes(std::span(picture.Pixels())));
}

/// The picture in `file` when it is whole and of this size; an empty raster otherwise.
Raster Read(const std::filesystem::path& file, int width, int height)
{
    // Allocated at the expected size before reading, because its pixel buffer is the target and
    // sets the byte count: 64 x 32 asks for 8192 bytes.
    Raster picture(width, height);
    Header header{};
    // The order matters: the header means something only after a successful read, and the
    // checksum, which walks all the pixels, comes last.
    if (!CacheFile::Read(file, std::as_writable_bytes(std::span(&header, 1)),
                         std::as_writable_bytes(std::span(picture.Pixels()))) ||
        std::memcmp(header.magic, Magic, 8) != 0 || header.width != width || header.height != height ||
        header.checksum != Checksum(picture))
    {
        return {}; // missing, cut short, too long, of another size or damaged
    }
    return picture;
}

/// False when the file cannot be written (a read-only install: the picture is only drawn again next time).
bool Write(const std::filesystem::path& file, const Raster& picture)
{
    Header header{};
    std::memcpy(header.magic, Magic, 8);
    header.width = picture.Width();
    header.height = picture.Height();
    header.checksum = Checksum(picture);
    return CacheFile::Write(file, std::as_bytes(std::span(&header, 1)), std::as_bytes(std::span(picture.Pixels())));
}

} // namespace

void PictureCache::SetDirectory(std::filesystem::path dir)
{
    Directory() = std::move(dir);
}

TexturePtr PictureCache::Painted(const std::string& name, int width, int height, std::function<Raster()> paint)
{
    // The record takes its own copy of `paint` before the lambda below moves the original away. A
    // name used again replaces the earlier entry.
    Entries()[name] = {width, height, paint};
    return Texture::Painted(width, height,
                            [name, width, height, paint = std::move(paint)]
                            {
                                const std::filesystem::path file = FileOf(name);
                                Raster picture = Read(file, width, height);
                                if (picture.Empty())
                                {
                                    picture = paint();
                                    Write(file, picture);
                                }
                                return picture;
                            });
}

int PictureCache::Refresh()
{
    int written = 0;
    for (const auto& [name, entry] : Entries())
    {
        const std::filesystem::path file = FileOf(name);
        const Raster drawn = entry.paint();
        const Raster kept = Read(file, entry.width, entry.height);
        // Only differing files are rewritten, so a second run over unchanged drawings returns 0.
        if (kept.Empty() || kept.Pixels() != drawn.Pixels())
        {
            if (!Write(file, drawn))
            {
                // Stops at the first failure: files written before it stay, and later names are
                // not tried.
                return -1;
            }
            ++written;
        }
    }
    return written;
}

} // namespace engine
