#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

/// The snapshot of the level in play, kept under "CurrentGamePlayProgress" as a whole record.
struct CurrentGamePlayProgress
{
    std::int32_t Level_number = 0;
    std::string Level_name;
    std::int32_t Level_count = 0;
    std::string Result = "lose";
    std::int32_t Time = 0;
    std::int32_t Progress = 0;
    std::int32_t Continue = 0;
    std::int32_t Level_loop = 0;
    std::string Level_type;

    /// The record as one JSON object, the fields in declaration order under their own names.
    std::string ToJsonText() const;
    /// The same text into `out` (replacing what it held), which keeps its memory from call to call.
    void WriteJson(std::string& out) const;
    /// A stored record; nothing for a stored null, text that is not a JSON object, or a field that is
    /// missing or of the wrong type (the fault is an error line naming the key and the field).
    static std::optional<CurrentGamePlayProgress> FromJsonText(std::string_view text);
};

} // namespace game
