#include "game/data/current_game_play_progress.h"

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace game
{

std::string CurrentGamePlayProgress::ToJsonText() const
{
    nlohmann::ordered_json json;
    json["Level_number"] = Level_number;
    json["Level_name"] = Level_name;
    json["Level_count"] = Level_count;
    json["Result"] = Result;
    json["Time"] = Time;
    json["Progress"] = Progress;
    json["Continue"] = Continue;
    json["Level_loop"] = Level_loop;
    json["Level_type"] = Level_type;
    return json.dump();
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
