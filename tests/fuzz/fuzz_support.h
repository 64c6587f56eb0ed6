#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/data_reader.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace fuzzsupport
{

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Readers log every fault they find: thousands of lines a second tell the fuzzer nothing.
inline void Quiet()
{
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetEnabled(false);
}

/// Parses the input as a JSON file and, when it parses, gives the document to `read` with a reader of it.
template <typename Read>
void WithJson(const std::uint8_t* data, std::size_t size, Read read)
{
    const auto parsed = engine::JsonText::Parse(Text(data, size), "fuzz.json");
    if (parsed)
    {
        read(parsed.Value());
    }
}

/// Reads the document as an asset of type T, as Resources::Load does.
template <typename T>
void ReadAs(const nlohmann::json& document)
{
    engine::DataReader reader(document, "fuzz.json");
    T asset{};
    ReadAsset(reader, asset);
    (void)reader.Ok();
}

} // namespace fuzzsupport
