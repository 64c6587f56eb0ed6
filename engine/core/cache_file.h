#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace engine
{

/// The files the game keeps to spare itself work the next time (the screens' baked pictures, the font's atlas):
/// a fixed header, then a payload of a size the reader knows. A file is read only when it is whole, and written
/// under a temporary name first, so that a reader never sees half of one.
class CacheFile
{
public:
    /// FNV-1a of `bytes`, going on from `hash` (to tell one content or bake from another).
    static std::uint64_t Checksum(std::span<const std::byte> bytes, std::uint64_t hash = 14695981039346656037ull);

    /// Fills `header`, then `payload`, from `file` when it holds exactly that many bytes; false when it is
    /// missing, cut short or too long (the caller then checks the header's own fields).
    static bool Read(const std::filesystem::path& file, std::span<std::byte> header, std::span<std::byte> payload);

    /// Writes `header` then `payload` to `file` whole (its folder made if need be); false when it cannot be
    /// written (a read-only install: the work is only done again next time).
    static bool Write(const std::filesystem::path& file, std::span<const std::byte> header,
                      std::span<const std::byte> payload);
};

} // namespace engine
