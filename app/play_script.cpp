/*
 * Turns a play script into a list of steps and runs them against a GameHarness. Parse cuts the
 * text into lines, Split cuts a line into words, Match finds the command's row in CommandTable,
 * and that row's parser checks the arguments and builds a closure, the step. Running comes later:
 * RunPlayScript calls the steps in order with a shared PlayScriptRun, which gives them the
 * harness, the runtime, the output and the time left. In both phases an empty string means success
 * and any other string is the fault, so a wrongly written line is reported before any step has
 * run.
 */
#include "app/play_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/game_harness.h"
#include "app/play_script_run.h"
#include "app/session.h"
#include "engine/core/data_reader.h"
#include "engine/core/json_text.h"
#include "engine/core/node.h"
#include "engine/core/number_text.h"
#include "engine/time/runtime.h"
#include "engine/ui/text.h"
#include "framework/core/game_state.h"
#include "framework/services/game_currency_manager.h"
#include "game/controllers/location_layout.h"
#include "game/data/game_data_manager.h"

namespace app
{

namespace
{

using Arguments = std::vector<std::string>;
using Step = PlayScript::Step;

/// A day: no wait in a script is longer.
constexpr double MaxWaitSeconds = 86400.0;
// 86,400 × 60, a day of frames at 60 a second. This limit, MaxNth and MaxMoney are checked as
// 64-bit numbers but end up in an int, so they must stay within its range.
constexpr std::int64_t MaxWaitFrames = 5'184'000;
constexpr std::int64_t MaxNth = 1000;
constexpr double MaxScreenCoordinate = 100000.0;
constexpr double DefaultWaitUntilSeconds = 60.0;
constexpr std::int64_t MaxMoney = 1'000'000'000;

// Cuts one line into words. Spaces, tabs and carriage returns separate them, and # outside quotes
// ends the line, even right after a word. For example, tap node "Game Scene/Player" # aim gives
// three words: tap, node and Game Scene/Player.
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
            // A quote counts only at the start of a word, and there are no escapes: the word runs
            // to the next quote. Two quotes together give an empty word, which still counts as an
            // argument.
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

// One wording for number faults, shared by seconds, whole numbers and pixels. Both limits must
// have the same type, since Number is deduced from the two of them.
template <typename Number>
std::string NumberFault(const std::string& word, const std::string& what, Number min, Number max)
{
    return "expected " + what + " " + engine::RangeText(min, max) + ", not \"" + word + "\"";
}

// Sets exactly one of its outputs: `out` on success, `fault` on failure. Callers rely on this in
// two ways: a default already in `out` survives when the call is skipped, and they can return
// `fault` at the end whichever way it went, as it is still empty on success.
bool Seconds(const std::string& word, double& out, std::string& fault)
{
    const auto seconds = engine::ParseNumber(word, 0.0, MaxWaitSeconds);
    if (!seconds)
    {
        fault = NumberFault(word, "a number of seconds", 0.0, MaxWaitSeconds);
        return false;
    }
    out = *seconds;
    return true;
}

// The range is checked at 64 bits before the value is narrowed, so `min` and `max` must themselves
// fit an int or the cast could change the number.
bool Whole(const std::string& word, std::int64_t min, std::int64_t max, int& out, std::string& fault)
{
    const auto number = engine::ParseWholeNumber(word, min, max);
    if (!number)
    {
        fault = NumberFault(word, "a whole number", min, max);
        return false;
    }
    out = int(*number);
    return true;
}

// Looks the name up while the script is parsed, so a misspelt state fails before the game has
// played anything.
bool State(const std::string& word, vantrel::GameState& out, std::string& fault)
{
    const auto state = vantrel::ParseGameState(word);
    if (!state)
    {
        fault = "unknown game state \"" + word + "\"";
        return false;
    }
    out = *state;
    return true;
}

/// A step that fails with the harness's error when the operation returned one.
template <typename Operation>
Step Checked(Operation operation)
{
    // The operation is copied into the step because the step outlives the parser that made it; for
    // the same reason operations must capture their arguments by value. The value of a successful
    // result, such as a tap's point, is dropped.
    return [operation](PlayScriptRun& run) -> std::string
    {
        auto result = operation(run.Harness());
        return result ? std::string() : result.Error();
    };
}

std::string ParseWait(const Arguments& args, Step& step)
{
    double seconds = 0;
    std::string fault;
    if (Seconds(args[0], seconds, fault))
    {
        step = [seconds](PlayScriptRun& run) { return run.Wait(seconds); };
    }
    return fault;
}

// The frame count is checked here, but how many frames fit in the script's time limit is known
// only when the step runs.
std::string ParseWaitFrames(const Arguments& args, Step& step)
{
    int frames = 0;
    std::string fault;
    if (Whole(args[0], 0, MaxWaitFrames, frames, fault))
    {
        step = [frames](PlayScriptRun& run)
        {
            // Frames that still fit in the limit, rounded up. With room for 25, "wait-frames 40"
            // steps 25 and then fails with the limit's fault, while "wait-frames 25" passes.
            const int left = int(std::ceil(run.Remaining() / Session::FixedFrameTime));
            run.Harness().StepFrames(std::min(frames, left));
            return frames > left ? run.LimitFault() : std::string();
        };
    }
    return fault;
}

std::string ParseWaitUntil(const Arguments& args, Step& step)
{
    vantrel::GameState state{};
    double timeout = DefaultWaitUntilSeconds;
    std::string fault;
    // The state is parsed first, so when both arguments are wrong the fault names the state.
    // Without a second argument the timeout keeps its default of 60 seconds.
    if (State(args[0], state, fault) && (args.size() < 2 || Seconds(args[1], timeout, fault)))
    {
        step = [state, timeout, name = args[0]](PlayScriptRun& run) -> std::string
        {
            // Decided before waiting, while Remaining still tells which bound is the shorter. With
            // a timeout of 60 and 20 seconds left, the wait gets 20, and a miss is blamed on the
            // script's limit instead of the state.
            const bool limited = run.Remaining() < timeout;
            if (run.Harness().WaitUntilState(state, std::min(timeout, run.Remaining())))
            {
                return {};
            }
            return limited ? run.LimitFault()
                           : "the state did not become " + name + " (it is " + run.Harness().Dump() + ")";
        };
    }
    return fault;
}

// The range is far wider than a screen and allows negative numbers, so a point off the screen is
// accepted here. TapScreen returns no result, so the step itself cannot fail.
std::string ParseTapScreen(const Arguments& args, Step& step)
{
    const auto x = engine::ParseNumber(args[0], -MaxScreenCoordinate, MaxScreenCoordinate);
    const auto y = engine::ParseNumber(args[1], -MaxScreenCoordinate, MaxScreenCoordinate);
    if (!x || !y)
    {
        // Names the first bad coordinate: y is blamed only when x was read.
        return NumberFault(x ? args[1] : args[0], "a pixel", -MaxScreenCoordinate, MaxScreenCoordinate);
    }
    step = [point = engine::Vec2(float(*x), float(*y))](PlayScriptRun& run)
    {
        run.Harness().TapScreen(point);
        return std::string();
    };
    return {};
}

std::string ParseTapTag(const Arguments& args, Step& step)
{
    int nth = 1;
    std::string fault;
    // The size test comes first, so args[1] is read only when it was given; otherwise `nth` stays
    // 1, the nearest node.
    if (args.size() < 2 || Whole(args[1], 1, MaxNth, nth, fault))
    {
        step = Checked([tag = args[0], nth](GameHarness& harness) { return harness.TapTag(tag, nth); });
    }
    return fault;
}

std::string ParseTapEnemy(const Arguments& args, Step& step)
{
    int nth = 1;
    std::string fault;
    if (args.empty() || Whole(args[0], 1, MaxNth, nth, fault))
    {
        step = Checked([nth](GameHarness& harness) { return harness.TapEnemy(nth); });
    }
    return fault;
}

/// focus lost / focus gained, pause / resume: what the phone does, then one frame to deliver it.
template <bool Focus, bool Value>
std::string ParseLifecycle(const Arguments&, Step& step)
{
    // Both flags are template parameters, so the closure captures nothing and each table row gets
    // a plain function of the parser's signature. "pause" is <false, true>, which calls
    // SetPaused(true); "focus lost" is <true, false>, which calls SetFocus(false).
    step = [](PlayScriptRun& run)
    {
        Focus ? run.Runtime().SetFocus(Value) : run.Runtime().SetPaused(Value);
        run.Harness().StepFrames(1);
        return std::string();
    };
    return {};
}

std::string ParseExpectState(const Arguments& args, Step& step)
{
    vantrel::GameState state{};
    std::string fault;
    if (State(args[0], state, fault))
    {
        // Looks once, at the moment the line runs, and steps no frames; a script that has to wait
        // for a state uses "wait-until state" first.
        step = [state, name = args[0]](PlayScriptRun& run) -> std::string
        {
            if (run.Harness().State() == state)
            {
                return {};
            }
            return "expected state " + name + ", found " + run.Harness().Dump();
        };
    }
    return fault;
}

std::string ParseExpectLevel(const Arguments& args, Step& step)
{
    int level = 0;
    std::string fault;
    // Takes any int, not just the levels the "level" command accepts, because the number is only
    // compared.
    if (Whole(args[0], INT32_MIN, INT32_MAX, level, fault))
    {
        step = [level](PlayScriptRun& run) -> std::string
        {
            if (run.Harness().Level() == level)
            {
                return {};
            }
            return "expected level " + std::to_string(level) + ", found " + std::to_string(run.Harness().Level());
        };
    }
    return fault;
}

std::string ParseExpectText(const Arguments& args, Step& step)
{
    // The path is looked up each time the step runs, since earlier lines may have reloaded the
    // scene. Nothing about it is checked during parsing.
    step = [path = args[0], expected = args[1]](PlayScriptRun&) -> std::string
    {
        const engine::Node* node = GameHarness::FindNode(path);
        const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        // FindNode also returns inactive nodes, hence the activity test. It comes second because a
        // null `text` covers the case of a null `node`, which must not be dereferenced.
        if (!text || !node->ActiveInHierarchy())
        {
            return "no active text \"" + path + "\"";
        }
        // The whole label must match exactly. A script line ends at its line break and has no
        // escapes, so a label of several lines cannot be written here.
        if (text->GetText() != expected)
        {
            return "expected the text \"" + expected + "\", found \"" + std::string(text->GetText()) + "\"";
        }
        return {};
    };
    return {};
}

std::string ParseLevel(const Arguments& args, Step& step)
{
    int level = 0;
    std::string fault;
    if (Whole(args[0], 1, game::GameDataManager::MaxLevel, level, fault))
    {
        step = [level](PlayScriptRun& run)
        {
            run.Harness().SetLevel(level);
            return std::string();
        };
    }
    return fault;
}

std::string ParseSpecialRope(const Arguments& args, Step& step)
{
    int rope = 0;
    std::string fault;
    // Accepts up to MaxNth because the number of ropes is not known while parsing; a number past
    // the last rope fails when the step runs, with the harness's error.
    if (Whole(args[0], 0, MaxNth, rope, fault))
    {
        step = Checked([rope](GameHarness& harness) { return harness.SetSpecialRope(rope); });
    }
    return fault;
}

/// The process's resident memory in kilobytes (0 where the system does not say).
long ResidentKilobytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        // The first two fields of statm are the total and the resident size, both in pages. The
        // first is read only to reach the second, and a short read counts as 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        {
            resident = 0;
        }
        std::fclose(statm);
    }
    // Pages to kilobytes: with pages of 4096 bytes, 2500 resident pages give 2500 × 4 = 10000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// A command without arguments that always holds.
template <void (*Action)(PlayScriptRun&)>
std::string Always(const Arguments&, Step& step)
{
    // The action is a template argument, so the closure needs no capture. An action has no way to
    // report a fault; a command that can fail needs a parser of its own.
    step = [](PlayScriptRun& run)
    {
        Action(run);
        return std::string();
    };
    return {};
}

// Only asks for the quit. RunPlayScript sees the request before the next line and ends there with
// success, so expectations written after "quit" are not checked.
void Quit(PlayScriptRun& run)
{
    run.Runtime().RequestQuit();
}

void Play(PlayScriptRun& run)
{
    run.Harness().Play();
}

void PrintDump(PlayScriptRun& run)
{
    std::fprintf(run.Out(), "%s\n", run.Harness().Dump().c_str());
    // Flushed line by line, so a program reading the output through a pipe gets the state at once
    // and the line survives a later crash.
    std::fflush(run.Out());
}

void PrintMemory(PlayScriptRun& run)
{
    std::fprintf(run.Out(), "{\"residentKB\":%ld}\n", ResidentKilobytes());
    std::fflush(run.Out());
}

std::string ParseMoney(const Arguments& args, Step& step)
{
    int amount = 0;
    std::string fault;
    if (Whole(args[0], -MaxMoney, MaxMoney, amount, fault))
    {
        // What the debug console's "Money Amount" does with a value typed in.
        step = [amount](PlayScriptRun&)
        {
            // Adds to the present amount, so a negative number takes money away. A float holds
            // whole numbers exactly up to 16,777,216; larger amounts may be rounded.
            vantrel::GameCurrencyManager::SetCurrencyAmount(vantrel::GameCurrencyManager::CurrencyAmount() +
                                                            float(amount));
            return std::string();
        };
    }
    return fault;
}

std::string ParseLocation(const Arguments& args, Step& step)
{
    int number = 0;
    std::string fault;
    // The upper bound follows the constant, but the "1 to 90" in the command's help is typed by
    // hand and has to be kept in step with it.
    if (Whole(args[0], 1, game::GameDataManager::TotalLocationsCount, number, fault))
    {
        step = [number](PlayScriptRun& run)
        {
            run.Harness().LoadLocation(number);
            return std::string();
        };
    }
    return fault;
}

std::string ParseLocationFile(const Arguments& args, Step& step)
{
    // The file is opened when the step runs, not while the script is parsed, so a missing or
    // malformed layout fails at its own line, after the earlier lines have played.
    step = [file = args[0]](PlayScriptRun& run) -> std::string
    {
        auto json = engine::JsonText::LoadFile(file);
        if (!json)
        {
            return json.Error();
        }
        engine::DataReader reader(json.Value(), file);
        game::LocationLayout layout;
        ReadAsset(reader, layout);
        // Reading faults are kept in the reader, so this test must come before the layout is used;
        // a partly read layout never reaches the harness.
        if (!reader.Ok())
        {
            return reader.Error();
        }
        run.Harness().LoadLocation(layout);
        return {};
    };
    return {};
}

// One row per command: the words it starts with, its arguments for the help, how many it takes, and the parser
// that turns them into the line's step. Longer names come before their prefixes ("wait-until" before "wait").
const PlayScriptCommand CommandTable[] = {
    {"wait-frames", "N", "let N frames pass", 1, 1, ParseWaitFrames},
    {"wait-until state", "STATE [S]", "run until the game state is STATE; fails after S seconds (60)", 1, 2,
     ParseWaitUntil},
    {"wait", "S", "let S seconds of game time pass", 1, 1, ParseWait},
    {"press", "\"NAME\"", "click the active, interactable button on the node NAME", 1, 1,
     [](const Arguments& args, Step& step)
     {
         step = Checked([name = args[0]](GameHarness& harness) { return harness.Press(name); });
         return std::string();
     }},
    {"tap screen", "X Y", "tap a screen point, pixels from the bottom left", 2, 2, ParseTapScreen},
    {"tap node", "\"PATH\"", "tap where a node is on screen", 1, 1,
     [](const Arguments& args, Step& step)
     {
         step = Checked([path = args[0]](GameHarness& harness) { return harness.TapNode(path); });
         return std::string();
     }},
    {"tap tag", "TAG [N]", "tap the N-th visible node with that tag, nearest first", 1, 2, ParseTapTag},
    {"tap enemy", "[N]", "tap the main body of the N-th living enemy in view, nearest first", 0, 1, ParseTapEnemy},
    {"focus lost", "", "the game loses the focus", 0, 0, ParseLifecycle<true, false>},
    {"focus gained", "", "the game gets the focus back", 0, 0, ParseLifecycle<true, true>},
    {"pause", "", "the game goes to the background", 0, 0, ParseLifecycle<false, true>},
    {"resume", "", "the game comes back", 0, 0, ParseLifecycle<false, false>},
    {"quit", "", "quit the game", 0, 0, Always<Quit>},
    {"expect state", "STATE", "fail unless the game state is STATE", 1, 1, ParseExpectState},
    {"expect level", "N", "fail unless the current level is N", 1, 1, ParseExpectLevel},
    {"expect text", "\"PATH\" \"TEXT\"", "fail unless the active text label on the node reads TEXT", 2, 2,
     ParseExpectText},
    {"dump", "", "print one JSON line of the game's state", 0, 0, Always<PrintDump>},
    {"memory", "", "print the process's resident memory as one JSON line (soak runs)", 0, 0, Always<PrintMemory>},
    {"play", "", "press the menu's play button, or take its steps", 0, 0, Always<Play>},
    {"location-file", "\"FILE\"", "play a location file of your own from now on", 1, 1, ParseLocationFile},
    {"location", "N", "play location N (1 to 90) from now on", 1, 1, ParseLocation},
    {"level", "N", "set the saved level as the debug console does, and go to the menu", 1, 1, ParseLevel},
    {"special-rope", "N", "set the debug console's SpecialRope variable: shoot special rope N until the scene reloads",
     1, 1, ParseSpecialRope},
    {"money", "N", "add N to the money as the debug console does (a negative N takes it away)", 1, 1, ParseMoney},
};

/// The command the words start with (its name may be two words: "tap screen"); null when none is.
const PlayScriptCommand* Match(const std::vector<std::string>& words)
{
    // Words are compared whole and the first matching row wins. A command named by two words needs
    // both: "tap" alone or with an unknown second word matches no row, and Parse then reports
    // "tap" as unknown.
    for (const PlayScriptCommand& command : CommandTable)
    {
        const std::size_t space = command.name.find(' ');
        const std::size_t count = space == std::string_view::npos ? 1 : 2;
        // For a name of one word `space` is npos, and substr(0, npos) is the whole name.
        if (words.size() < count || words[0] != command.name.substr(0, space))
        {
            continue;
        }
        if (count == 1 || words[1] == command.name.substr(space + 1))
        {
            return &command;
        }
    }
    return nullptr;
}

// For example, "wait-until state" takes 1 to 2 argument(s), but "press" takes 1 argument(s).
std::string ArgumentCountFault(const PlayScriptCommand& command)
{
    return "\"" + std::string(command.name) + "\" takes " + std::to_string(command.minArguments) +
           (command.maxArguments != command.minArguments ? " to " + std::to_string(command.maxArguments) : "") +
           " argument(s)";
}

} // namespace

std::span<const PlayScriptCommand> PlayScriptCommands()
{
    return CommandTable;
}

// Stops at the first fault and returns it as name:line: reason. Blank and comment lines give no
// step but still count, so the numbers match those in an editor.
engine::Result<PlayScript> PlayScript::Parse(std::string_view text, std::string_view name)
{
    PlayScript script;
    int number = 0;
    std::size_t start = 0;
    // The <= lets a last line without a line break through. After a final line break it costs one
    // more pass over an empty line, which is skipped.
    while (start <= text.size())
    {
        // On the last line find returns npos, and min turns that into the end of the text.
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
        const PlayScriptCommand* command = Match(words.Value());
        if (!command)
        {
            return engine::Result<PlayScript>::Failure(where + "unknown command \"" + words.Value()[0] + "\"");
        }
        // Drops the command's own words: "tap screen" has one space, so two words go and "tap
        // screen 10 20" leaves 10 and 20.
        const std::size_t nameWords = std::size_t(std::count(command->name.begin(), command->name.end(), ' ')) + 1;
        const Arguments args(words.Value().begin() + std::ptrdiff_t(nameWords), words.Value().end());
        // The parsers index `args` without checking its size, so the row's minimum and maximum
        // must agree with what its parser reads.
        if (args.size() < command->minArguments || args.size() > command->maxArguments)
        {
            return engine::Result<PlayScript>::Failure(where + ArgumentCountFault(*command));
        }
        Step step;
        // A parser must set `step` whenever it returns an empty string, because the step is stored
        // and later called without a test.
        if (std::string fault = command->parse(args, step); !fault.empty())
        {
            return engine::Result<PlayScript>::Failure(where + fault);
        }
        // `raw` is a view into the caller's text, which may be gone when the script runs, so the
        // line is copied for the fault message.
        script.lines.push_back({number, std::string(raw), std::move(step)});
    }
    return engine::Result<PlayScript>::Success(std::move(script));
}

engine::Result<PlayScript> PlayScript::LoadFile(const std::filesystem::path& file)
{
    std::error_code error;
    // Refuses an oversized file before reading it. When the size cannot be told, the test is
    // passed over and opening the file decides.
    if (const auto size = std::filesystem::file_size(file, error); !error && size > engine::JsonText::MaxBytes)
    {
        return engine::Result<PlayScript>::Failure(file.string() + ": " + std::to_string(size) +
                                                   " bytes, over the limit of " +
                                                   std::to_string(engine::JsonText::MaxBytes));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return engine::Result<PlayScript>::Failure(file.string() + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    // The temporary strings live until Parse returns, and Parse keeps copies, so no view is left
    // dangling.
    return Parse(text.str(), file.string());
}

// Runs the lines in order up to the first fault, which goes to `err` with the script's name, the
// line number and the line's text. Returns true when every line that ran has held.
bool RunPlayScript(const PlayScript& script, GameHarness& harness, std::FILE* out, std::FILE* err,
                   std::string_view name, double limitSeconds)
{
    PlayScriptRun run(harness, out, limitSeconds);
    for (const PlayScript::Line& line : script.lines)
    {
        // Tested before each line, so a quit ends the script early whether a line or the game
        // asked for it. A fault from the line that asked still fails the run.
        if (run.Runtime().QuitRequested())
        {
            return true;
        }
        // Once the limit has passed, the line is not run and the limit's fault is reported against
        // it.
        std::string fault = run.OverLimit() ? run.LimitFault() : line.run(run);
        if (!fault.empty())
        {
            std::fprintf(err, "%s:%d: %s\n  %s\n", std::string(name).c_str(), line.number, fault.c_str(),
                         line.text.c_str());
            return false;
        }
    }
    return true;
}

} // namespace app
