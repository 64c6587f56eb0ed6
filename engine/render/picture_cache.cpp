#include "engine/render/picture_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/resources.h"

namespace engine
{

namespace
{

constexpr char Magic[8] = {'T', 'F', 'P', 'I', 'C', 'T', 'R', '1'};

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
    return dir / (name + ".picture");
}

std::uint64_t Checksum(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes)
    {
        hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

/// The picture in `file` when it is whole and of this size; an empty raster otherwise.
Raster Read(const std::filesystem::path& file, int width, int height)
{
    FILE* in = std::fopen(file.string().c_str(), "rb");
    if (!in)
    {
        return {};
    }
    Raster picture;
    Header header{};
    if (std::fread(&header, sizeof header, 1, in) == 1 && std::memcmp(header.magic, Magic, 8) == 0 &&
        header.width == width && header.height == height)
    {
        picture = Raster(width, height);
        std::vector<std::uint8_t>& pixels = picture.Pixels();
        if (std::fread(pixels.data(), 1, pixels.size(), in) != pixels.size() || std::fgetc(in) != EOF ||
            Checksum(pixels) != header.checksum)
        {
            picture = Raster(); // cut short, too long or damaged
        }
    }
    std::fclose(in);
    return picture;
}

/// Writes the file whole under a temporary name, then renames it into place, so that a reader never sees half of
/// one. False when it cannot be written (a read-only install: the picture is only drawn again next time).
bool Write(const std::filesystem::path& file, const Raster& picture)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // ".part": what the install leaves out, should one be left behind.
    const std::filesystem::path temporary = file.string() + ".part-" + std::to_string(::getpid());
    FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out)
    {
        return false;
    }
    Header header{};
    std::memcpy(header.magic, Magic, 8);
    header.width = picture.Width();
    header.height = picture.Height();
    header.checksum = Checksum(picture.Pixels());
    const std::vector<std::uint8_t>& pixels = picture.Pixels();
    const bool written = std::fwrite(&header, sizeof header, 1, out) == 1 &&
                         std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    if (std::fclose(out) == 0 && written)
    {
        std::filesystem::rename(temporary, file, error);
    }
    if (!written || error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

void PictureCache::SetDirectory(std::filesystem::path dir)
{
    Directory() = std::move(dir);
}

TexturePtr PictureCache::Painted(const std::string& name, int width, int height, std::function<Raster()> paint)
{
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
        if (kept.Empty() || kept.Pixels() != drawn.Pixels())
        {
            if (!Write(file, drawn))
            {
                return -1;
            }
            ++written;
        }
    }
    return written;
}

} // namespace engine
