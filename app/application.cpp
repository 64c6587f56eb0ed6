#include "app/application.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/save/save_store.h"
#include "engine/time/runtime.h"
#include "framework/core/vantrel_core.h"
#include "game/game_launch_table.h"
#include "game/game_scene.h"

namespace app
{

namespace
{

std::atomic<bool> quitRequested{false};

constexpr double HeadlessFrameTime = 1.0 / 60.0;

bool MakeDirectory(const std::string& path, const char* what)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path))
    {
        std::fprintf(stderr, "tetherfall: cannot create the %s directory %s: %s\n", what, path.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

} // namespace

void RequestQuit()
{
    quitRequested = true;
}

int RunApplication(const Options& options)
{
    if (!options.headless)
    {
        std::fprintf(stderr, "tetherfall: only headless mode exists yet; run with --headless\n");
        return 2;
    }
    if (!MakeDirectory(options.saveDir, "save") || !MakeDirectory(options.stateDir, "state"))
    {
        return 1;
    }
    quitRequested = false;
    engine::Log::SetConsoleEnabled(options.log);
    engine::Log::SetFile((std::filesystem::path(options.stateDir) / "tetherfall.log").string());

    const std::uint64_t seed = options.seed ? *options.seed : (options.headless ? 0 : std::random_device{}());
    engine::Random::Seed(seed);
    engine::Log::Info("Tetherfall " TETHERFALL_VERSION " starting; seed " + std::to_string(seed));

    engine::SaveStore store(options.saveDir);
    engine::SaveStore::SetDefault(&store);
    {
        engine::Runtime runtime;
        game::RegisterLaunchTable();
        game::RegisterGameScene();
        vantrel::VantrelCore::Initialize();
        runtime.GetScene().LoadNow(game::GameSceneIndex);

        for (std::uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame)
        {
            if (quitRequested || runtime.QuitRequested())
            {
                break;
            }
            runtime.Frame(HeadlessFrameTime);
        }
        // Closing: what going to the background saves is saved now too.
        runtime.Shutdown();
        engine::Log::Info("Tetherfall quit after " + std::to_string(runtime.GetClock().frameCount) + " frames");
    }
    engine::SaveStore::SetDefault(nullptr);
    engine::Log::SetFile({});
    return 0;
}

} // namespace app
