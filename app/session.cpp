/*
 * Brings up and takes down one run of the program. Open builds in order of dependence: directories
 * and log, seed, platform objects, save store, runtime with its systems, pointer source, then the
 * first scene. Frame advances the runtime and the audio, and Close undoes the setup. A non-null
 * runtime marks an open session; while it lasts, the engine's global audio device and default save
 * store point at objects owned here.
 */
#include "app/session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "app/sandbox_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/save/save_store.h"
#include "engine/services/device.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/notification_display.h"
#include "engine/services/service_directories.h"
#include "engine/time/runtime.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/vantrel_core.h"
#include "framework/services/debugging_manager.h"
#include "game/game_launch_table.h"
#include "game/game_scene.h"

namespace app
{

// Members are destroyed from last to first, so the renderer goes while its window still exists.
struct Session::Platform
{
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::SdlInput> mouse;
    std::unique_ptr<engine::ScriptedInput> script;
    // Not owned: points at the script or the mouse above, whichever feeds this run.
    engine::InputSource* source = nullptr;
};

namespace
{

// Reports a failure on stderr because Open calls this before it sets the log file.
bool MakeDirectory(const std::string& path, const char* what)
{
    if (!engine::PrivateFiles::MakeFolders(path))
    {
        std::fprintf(stderr, "tetherfall: cannot create the %s directory %s: %s\n", what, path.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}

/// The desktop's rewarded-video network, from its settings asset and the --ad-failure override.
engine::LocalAdNetworkSettings AdNetworkSettings(const Options& options)
{
    auto loaded = engine::Resources::Load<engine::LocalAdNetworkSettings>(engine::LocalAdNetwork::SettingsPath);
    if (!loaded)
    {
        engine::Log::Error(loaded.Error());
    }
    // A settings asset that fails to load is logged but does not stop the run: default settings
    // take its place.
    engine::LocalAdNetworkSettings settings = loaded ? loaded.Value() : engine::LocalAdNetworkSettings{};
    if (!options.adFailure.empty())
    {
        // Handed just the failure field, so the other loaded settings stay as they were.
        engine::ParseAdFailure(options.adFailure, settings.failure);
    }
    return settings;
}

// Registers scenes before loading one by its index. The sandbox returns early, so its runs neither
// register the game's scene nor initialize the framework core.
void LoadFirstScene(const Options& options, engine::Runtime& runtime)
{
    if (options.sandbox)
    {
        RegisterSandboxScene();
        runtime.GetScene().LoadNow(SandboxSceneIndex);
        return;
    }
    game::RegisterLaunchTable();
    game::RegisterGameScene();
    // Both switches are set ahead of Initialize so that they already hold while it runs.
    vantrel::DebuggingManager::SetDeveloperMode(options.dev);
    vantrel::DebuggingManager::SetLogForced(options.log);
    vantrel::VantrelCore::Initialize();
    runtime.GetScene().LoadNow(game::GameSceneIndex);
}

} // namespace

// Defaulted here because Platform, SaveStore and Runtime are incomplete types in the header, and
// the unique_ptr members need their destructors.
Session::Session() = default;

Session::~Session()
{
    Close();
}

// Needs an open session: unlike the pointer getters below, it dereferences the platform unchecked.
engine::Renderer& Session::GetRenderer()
{
    return *platform->renderer;
}

engine::Window* Session::GetWindow()
{
    return platform ? platform->window.get() : nullptr;
}

// Non-null in a windowed run even when a script or the autoplayer supplies the input instead.
engine::SdlInput* Session::Mouse()
{
    return platform ? platform->mouse.get() : nullptr;
}

engine::ScriptedInput* Session::ScriptedPointer()
{
    return platform ? platform->script.get() : nullptr;
}

bool Session::Open(const Options& runOptions)
{
    options = runOptions;
    if (!MakeDirectory(options.saveDir, "save") || !MakeDirectory(options.stateDir, "state"))
    {
        return false;
    }
    engine::Log::SetConsoleEnabled(options.log);
    engine::Log::SetFile((std::filesystem::path(options.stateDir) / "tetherfall.log").string());

    // Presence is tested, not value, so a given seed of 0 counts. Without one, a headless run uses
    // 0 and a windowed run draws a random seed, which is logged below so that it can be passed in
    // again.
    const std::uint64_t seed = options.seed ? *options.seed : (options.headless ? 0 : std::random_device{}());
    engine::Random::Seed(seed);
    engine::Device::SetEmulatedPlatform(options.emulatePlatform);
    engine::ServiceDirectories::SetStateDir(options.stateDir);
    engine::ServiceDirectories::SetSaveDir(options.saveDir);
    engine::Log::Info("Tetherfall " TETHERFALL_VERSION " starting; seed " + std::to_string(seed));
    engine::Log::Info("Content from " + engine::Resources::ContentRoot().string());

    platform = std::make_unique<Platform>();
    if (options.headless)
    {
        engine::Screen::Reset();
        platform->renderer = std::make_unique<engine::NullRenderer>();
        platform->audio = engine::Audio::OpenDevice(false);
    }
    else
    {
        engine::WindowSettings settings;
        settings.hidden = !options.screenshot.empty() || options.autoplay;
        std::string error;
        platform->window = engine::Window::Create(settings, error);
        if (!platform->window)
        {
            std::fprintf(stderr, "tetherfall: cannot open the window: %s\n", error.c_str());
            // Undone by hand because the runtime does not exist yet, and Close returns at once
            // without one.
            platform.reset();
            engine::Log::SetFile({});
            return false;
        }
        platform->renderer = engine::GlRenderer::Create(error);
        if (!platform->renderer)
        {
            std::fprintf(stderr, "tetherfall: cannot start the renderer: %s\n", error.c_str());
            // This also closes the window, which did open.
            platform.reset();
            engine::Log::SetFile({});
            return false;
        }
        platform->audio = engine::Audio::OpenDevice(options.screenshot.empty());
        platform->mouse = std::make_unique<engine::SdlInput>();
        engine::Log::Info("Window " + std::to_string(engine::Screen::Width()) + "x" +
                          std::to_string(engine::Screen::Height()) + " on " + platform->window->DriverName() + ", " +
                          std::to_string(platform->window->MsaaSamples()) +
                          "x MSAA; audio: " + platform->audio->Name());
    }
    // Scripts, the autoplayer and headless runs tap through the scripted pointer; a window reads the mouse unless
    // scripted.
    if (options.headless || !options.script.empty() || options.autoplay || !platform->mouse)
    {
        platform->script = std::make_unique<engine::ScriptedInput>();
    }

    // The engine gets a bare pointer; the platform keeps ownership, so Close must clear it before
    // freeing the platform.
    engine::Audio::SetDevice(platform->audio.get());
    engine::Input::Reset();
    store = std::make_unique<engine::SaveStore>(options.saveDir);
    engine::SaveStore::SetDefault(store.get());
    runtime = std::make_unique<engine::Runtime>();
    runtime->AddSystem<engine::TweenManager>();
    runtime->AddSystem<engine::PhysicsWorld>();
    runtime->AddSystem<engine::NotificationDisplay>();
    runtime->AddSystem<engine::LocalAdNetwork>(AdNetworkSettings(options));
    // The script wins when both exist, as in a windowed run with a script. The casts give the
    // conditional one type, since neither pointer converts to the other.
    platform->source = platform->script ? static_cast<engine::InputSource*>(platform->script.get())
                                        : static_cast<engine::InputSource*>(platform->mouse.get());
    platform->source->Attach(*runtime);
    // Loaded last, when the save store, the systems and the pointer source are all in place.
    LoadFirstScene(options, *runtime);
    return true;
}

// Needs an open session. The delta is used as given, so choosing the fixed frame time is up to the
// caller.
void Session::Frame(double delta)
{
    runtime->Frame(delta);
    platform->audio->Update(delta);
    if (platform->window)
    {
        platform->window->SwapBuffers();
    }
}

void Session::Close()
{
    // No runtime means a failed Open, an earlier Close or a session never opened.
    if (!runtime)
    {
        return;
    }
    // Shutdown runs while the store, the audio device and the input source still exist, so saving
    // on the way out has somewhere to go.
    runtime->Shutdown();
    engine::Log::Info("Tetherfall quit after " + std::to_string(runtime->GetClock().frameCount) + " frames");
    // Detached before the runtime it was attached to is destroyed.
    platform->source->Detach();
    runtime.reset();
    // The default is cleared before the store is freed, leaving no dangling pointer; the audio
    // device below follows the same order.
    engine::SaveStore::SetDefault(nullptr);
    store.reset();
    engine::Audio::SetDevice(nullptr);
    platform.reset();
    // The log file goes last, so messages from the teardown can still reach it.
    engine::Log::SetFile({});
}

} // namespace app
