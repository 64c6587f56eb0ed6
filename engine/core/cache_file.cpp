/*
 * Stores an entry as raw header bytes followed directly by payload bytes, with no lengths or
 * markers between them. Read and Write must therefore be given spans of the same sizes, and Read
 * proves the total by expecting the end of the file right after the payload.
 */
#include "engine/core/cache_file.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace engine
{

std::uint64_t CacheFile::Checksum(std::span<const std::byte> bytes, std::uint64_t hash)
{
    for (const std::byte b : bytes)
    {
        // The xor comes before the multiplication. Passing one call's result as the next call's
        // hash equals hashing both blocks joined.
        hash = (hash ^ std::uint64_t(b)) * 1099511628211ull;
    }
    return hash;
}

bool CacheFile::Read(const std::filesystem::path& file, std::span<std::byte> header, std::span<std::byte> payload)
{
    FILE* in = std::fopen(file.string().c_str(), "rb");
    if (!in)
    {
        return false;
    }
    // On failure the spans may already be partly overwritten, so the caller must not use them.
    const bool whole = std::fread(header.data(), 1, header.size(), in) == header.size() &&
                       std::fread(payload.data(), 1, payload.size(), in) == payload.size() && std::fgetc(in) == EOF;
    std::fclose(in);
    return whole;
}

bool CacheFile::Write(const std::filesystem::path& file, std::span<const std::byte> header,
                      std::span<const std::byte> payload)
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
    const bool written = std::fwrite(header.data(), 1, header.size(), out) == header.size() &&
                         std::fwrite(payload.data(), 1, payload.size(), out) == payload.size();
    if (std::fclose(out) == 0 && written)
    {
        // Both names are in one folder, so the rename replaces an older file in a single step.
        std::filesystem::rename(temporary, file, error);
    }
    if (!written || error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
