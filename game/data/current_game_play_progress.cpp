/*
 * Turns the progress record into JSON text by hand and reads it back through the engine's parser
 * and field reader. Writing appends straight to a caller's string, with no JSON tree in between,
 * so a string reused between saves need not be allocated again. The field names are spelled out in
 * both WriteJson and FromJsonText and have to stay the same in both.
 */
#include "game/data/current_game_play_progress.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace game
{

namespace
{

// The longest value, "-2147483648", takes 11 characters, so 16 are enough and the conversion
// cannot fail. to_chars writes no terminator, hence the append by range.
void AppendNumber(std::string& out, std::int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

/// A JSON string, escaped the way the JSON library writes it (UTF-8 kept as it is).
void AppendString(std::string& out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text,
            // would be negative and wrongly count as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                out.append("\\u00");
                out.push_back(Hex[static_cast<unsigned char>(c) >> 4]);
                out.push_back(Hex[static_cast<unsigned char>(c) & 15]);
            }
            else
            {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

} // namespace

std::string CurrentGamePlayProgress::ToJsonText() const
{
    std::string text;
    WriteJson(text);
    return text;
}

// A field added here needs its Read in FromJsonText, and records stored before that then come back
// as nothing, because a missing field is a fault.
void CurrentGamePlayProgress::WriteJson(std::string& out) const
{
    out.clear();
    out.append("{\"Level_number\":");
    AppendNumber(out, Level_number);
    out.append(",\"Level_name\":");
    AppendString(out, Level_name);
    out.append(",\"Level_count\":");
    AppendNumber(out, Level_count);
    out.append(",\"Result\":");
    AppendString(out, Result);
    out.append(",\"Time\":");
    AppendNumber(out, Time);
    out.append(",\"Progress\":");
    AppendNumber(out, Progress);
    out.append(",\"Continue\":");
    AppendNumber(out, Continue);
    out.append(",\"Level_loop\":");
    AppendNumber(out, Level_loop);
    out.append(",\"Level_type\":");
    AppendString(out, Level_type);
    out.push_back('}');
}

std::optional<CurrentGamePlayProgress> CurrentGamePlayProgress::FromJsonText(std::string_view text)
{
    const auto parsed = engine::JsonText::Parse(text, "CurrentGamePlayProgress");
    if (!parsed)
    {
        engine::Log::Error(parsed.Error());
        return std::nullopt;
    }
    engine::DataReader reader(parsed.Value(), "CurrentGamePlayProgress");
    CurrentGamePlayProgress progress;
    // Faults gather on the reader, so one test of Ok after the last field covers them all and a
    // partly filled record is not returned.
    reader.Read("Level_number", progress.Level_number);
    reader.Read("Level_name", progress.Level_name);
    reader.Read("Level_count", progress.Level_count);
    reader.Read("Result", progress.Result);
    reader.Read("Time", progress.Time);
    reader.Read("Progress", progress.Progress);
    reader.Read("Continue", progress.Continue);
    reader.Read("Level_loop", progress.Level_loop);
    reader.Read("Level_type", progress.Level_type);
    if (!reader.Ok())
    {
        engine::Log::Error(reader.Error());
        return std::nullopt;
    }
    return progress;
}

} // namespace game
