#include "app/play_script.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "app/game_harness.h"
#include "engine/core/resources.h"
#include "engine/time/runtime.h"
#include "game/controllers/location_layout.h"

namespace app
{

namespace
{

constexpr double DefaultWaitUntilSeconds = 60.0;

engine::Result<std::vector<std::string>> Split(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')
        {
            ++i;
            continue;
        }
        if (text[i] == '#')
        {
            break;
        }
        if (text[i] == '"')
        {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos)
            {
                return engine::Result<std::vector<std::string>>::Failure("a quote is not closed");
            }
            words.emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const std::size_t end = text.find_first_of(" \t\r#", i);
        words.emplace_back(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        i = end == std::string_view::npos ? text.size() : end;
    }
    return engine::Result<std::vector<std::string>>::Success(std::move(words));
}

bool ToNumber(const std::string& word, double& out)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

bool ToInt(const std::string& word, int& out)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

const std::map<std::string, vantrel::GameState, std::less<>>& States()
{
    static const std::map<std::string, vantrel::GameState, std::less<>> states{
        {"None", vantrel::GameState::None},
        {"Menu", vantrel::GameState::Menu},
        {"PreGame", vantrel::GameState::PreGame},
        {"Game", vantrel::GameState::Game},
        {"LevelComplete", vantrel::GameState::LevelComplete},
        {"LevelFailed", vantrel::GameState::LevelFailed},
    };
    return states;
}

/// The command a line starts with, joined from its leading words ("tap screen", "focus lost"...), and how
/// many arguments it takes (minimum, maximum).
struct Command
{
    std::string_view name;
    std::size_t words;
    std::size_t minArguments;
    std::size_t maxArguments;
};

constexpr Command Commands[] = {
    {"wait-frames", 1, 1, 1}, {"wait-until state", 2, 1, 2}, {"wait", 1, 1, 1},         {"press", 1, 1, 1},
    {"tap screen", 2, 2, 2},  {"tap node", 2, 1, 1},         {"tap tag", 2, 1, 2},      {"tap enemy", 2, 0, 1},
    {"focus lost", 2, 0, 0},  {"focus gained", 2, 0, 0},     {"pause", 1, 0, 0},        {"resume", 1, 0, 0},
    {"quit", 1, 0, 0},        {"expect state", 2, 1, 1},     {"expect level", 2, 1, 1}, {"dump", 1, 0, 0},
    {"play", 1, 0, 0},        {"location-file", 1, 1, 1},    {"location", 1, 1, 1},     {"level", 1, 1, 1},
};

const Command* Match(const std::vector<std::string>& words)
{
    for (const Command& command : Commands)
    {
        std::string joined;
        for (std::size_t i = 0; i < command.words && i < words.size(); ++i)
        {
            joined += (i ? " " : "") + words[i];
        }
        if (words.size() >= command.words && joined == command.name)
        {
            return &command;
        }
    }
    return nullptr;
}

/// Checks the arguments' kinds; an empty string when they are right.
std::string CheckArguments(const Command& command, const std::vector<std::string>& args)
{
    if (args.size() < command.minArguments || args.size() > command.maxArguments)
    {
        return "\"" + std::string(command.name) + "\" takes " + std::to_string(command.minArguments) +
               (command.maxArguments != command.minArguments ? " to " + std::to_string(command.maxArguments) : "") +
               " argument(s)";
    }
    double number = 0;
    int integer = 0;
    const std::string_view name = command.name;
    if ((name == "wait" || name == "tap screen") &&
        !std::all_of(args.begin(), args.end(), [&](const std::string& a) { return ToNumber(a, number); }))
    {
        return "expected numbers";
    }
    if ((name == "wait-frames" || name == "expect level" || name == "location") && !ToInt(args[0], integer))
    {
        return "expected a whole number";
    }
    if (name == "level" && (!ToInt(args[0], integer) || integer < 1))
    {
        return "expected a level from 1";
    }
    if ((name == "wait-until state" || name == "expect state") && !States().contains(args[0]))
    {
        return "unknown game state \"" + args[0] + "\"";
    }
    if (name == "wait-until state" && args.size() == 2 && !ToNumber(args[1], number))
    {
        return "expected a number of seconds";
    }
    if (((name == "tap tag" && args.size() == 2) || (name == "tap enemy" && args.size() == 1)) &&
        (!ToInt(args.back(), integer) || integer < 1))
    {
        return "expected a number from 1";
    }
    return {};
}

/// Runs one line; an empty string when it held.
std::string Run(const Command& command, const std::vector<std::string>& args, GameHarness& harness, std::FILE* out)
{
    const std::string_view name = command.name;
    double number = 0;
    int integer = 0;
    engine::Runtime& runtime = harness.GetSession().GetRuntime();
    if (name == "wait")
    {
        ToNumber(args[0], number);
        harness.StepSeconds(number);
    }
    else if (name == "wait-frames")
    {
        ToInt(args[0], integer);
        harness.StepFrames(integer);
    }
    else if (name == "wait-until state")
    {
        double timeout = DefaultWaitUntilSeconds;
        if (args.size() == 2)
        {
            ToNumber(args[1], timeout);
        }
        if (!harness.WaitUntilState(States().find(args[0])->second, timeout))
        {
            return "the state did not become " + args[0] + " (it is " + harness.Dump() + ")";
        }
    }
    else if (name == "press")
    {
        if (auto pressed = harness.Press(args[0]); !pressed)
        {
            return pressed.Error();
        }
    }
    else if (name == "tap screen")
    {
        double y = 0;
        ToNumber(args[0], number);
        ToNumber(args[1], y);
        harness.TapScreen(engine::Vec2(float(number), float(y)));
    }
    else if (name == "tap node")
    {
        if (auto tapped = harness.TapNode(args[0]); !tapped)
        {
            return tapped.Error();
        }
    }
    else if (name == "tap tag")
    {
        if (args.size() == 2)
        {
            ToInt(args[1], integer);
        }
        if (auto tapped = harness.TapTag(args[0], args.size() == 2 ? integer : 1); !tapped)
        {
            return tapped.Error();
        }
    }
    else if (name == "tap enemy")
    {
        integer = 1;
        if (!args.empty())
        {
            ToInt(args[0], integer);
        }
        if (auto tapped = harness.TapEnemy(integer); !tapped)
        {
            return tapped.Error();
        }
    }
    else if (name == "focus lost" || name == "focus gained")
    {
        runtime.SetFocus(name == "focus gained");
        harness.StepFrames(1);
    }
    else if (name == "pause" || name == "resume")
    {
        runtime.SetPaused(name == "pause");
        harness.StepFrames(1);
    }
    else if (name == "quit")
    {
        runtime.RequestQuit();
    }
    else if (name == "expect state")
    {
        if (harness.State() != States().find(args[0])->second)
        {
            return "expected state " + args[0] + ", found " + harness.Dump();
        }
    }
    else if (name == "expect level")
    {
        ToInt(args[0], integer);
        if (harness.Level() != integer)
        {
            return "expected level " + args[0] + ", found " + std::to_string(harness.Level());
        }
    }
    else if (name == "dump")
    {
        std::fprintf(out, "%s\n", harness.Dump().c_str());
        std::fflush(out);
    }
    else if (name == "play")
    {
        harness.Play();
    }
    else if (name == "location")
    {
        ToInt(args[0], integer);
        harness.LoadLocation(integer);
    }
    else if (name == "level")
    {
        ToInt(args[0], integer);
        harness.SetLevel(integer);
    }
    else if (name == "location-file")
    {
        std::ifstream file(args[0]);
        std::stringstream text;
        text << file.rdbuf();
        if (!file)
        {
            return args[0] + ": cannot be read";
        }
        nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        if (json.is_discarded())
        {
            return args[0] + ": not valid JSON";
        }
        engine::DataReader reader(json, args[0]);
        game::LocationLayout layout;
        ReadAsset(reader, layout);
        if (!reader.Ok())
        {
            return reader.Error();
        }
        harness.LoadLocation(layout);
    }
    return {};
}

} // namespace

engine::Result<PlayScript> PlayScript::Parse(std::string_view text, std::string_view name)
{
    PlayScript script;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        ++number;
        start = end + 1;
        auto words = Split(raw);
        const std::string where = std::string(name) + ":" + std::to_string(number) + ": ";
        if (!words)
        {
            return engine::Result<PlayScript>::Failure(where + words.Error());
        }
        if (words.Value().empty())
        {
            continue;
        }
        const Command* command = Match(words.Value());
        if (!command)
        {
            return engine::Result<PlayScript>::Failure(where + "unknown command \"" + words.Value()[0] + "\"");
        }
        const std::vector<std::string> args(words.Value().begin() + std::ptrdiff_t(command->words),
                                            words.Value().end());
        if (std::string fault = CheckArguments(*command, args); !fault.empty())
        {
            return engine::Result<PlayScript>::Failure(where + fault);
        }
        script.lines.push_back({number, std::string(raw), std::move(words.Value())});
    }
    return engine::Result<PlayScript>::Success(std::move(script));
}

engine::Result<PlayScript> PlayScript::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return engine::Result<PlayScript>::Failure(file.string() + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

bool RunPlayScript(const PlayScript& script, GameHarness& harness, std::FILE* out, std::FILE* err,
                   std::string_view name)
{
    for (const PlayScript::Line& line : script.lines)
    {
        if (harness.GetSession().GetRuntime().QuitRequested())
        {
            return true;
        }
        const Command* command = Match(line.words);
        const std::vector<std::string> args(line.words.begin() + std::ptrdiff_t(command->words), line.words.end());
        if (std::string fault = Run(*command, args, harness, out); !fault.empty())
        {
            std::fprintf(err, "%s:%d: %s\n  %s\n", std::string(name).c_str(), line.number, fault.c_str(),
                         line.text.c_str());
            return false;
        }
    }
    return true;
}

} // namespace app
