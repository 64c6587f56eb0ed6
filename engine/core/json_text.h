#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"

namespace engine
{

/// JSON documents from outside (content files, location files, state files): refused when larger or more
/// deeply nested than any of ours could be, so no reader, copy or message ever recurses deeply; every fault
/// names the file, with the line and column of a syntax error.
class JsonText
{
public:
    /// Far above any file we write or ship (the largest location is a few kilobytes).
    static constexpr std::size_t MaxBytes = 1024 * 1024;
    /// Objects and arrays inside one another; our deepest file needs 7.
    static constexpr int MaxDepth = 32;

    static Result<nlohmann::json> Parse(std::string_view text, std::string_view name);
    /// Reads and parses a file; a file over MaxBytes is refused before it is read.
    static Result<nlohmann::json> LoadFile(const std::filesystem::path& file);

    /// A value for a message: scalars as JSON, cut to a few dozen characters; objects and arrays by kind only.
    static std::string Excerpt(const nlohmann::json& value);
};

} // namespace engine
