#include "app/application.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/frame_limiter.h"
#include "app/sandbox_scene.h"
#include "app/window_events.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/debug/debug_console.h"
#include "engine/debug/debug_overlay_layer.h"
#include "engine/debug/frame_rate_overlay.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/physics/physics_world.h"
#include "engine/save/save_store.h"
#include "engine/services/calendar_time.h"
#include "engine/services/device.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/local_notification_service.h"
#include "engine/services/notification_display.h"
#include "engine/services/service_directories.h"
#include "engine/time/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/frame_drawer.h"
#include "framework/core/vantrel_core.h"
#include "framework/services/debugging_manager.h"
#include "game/game_launch_table.h"
#include "game/game_scene.h"

namespace app
{

namespace
{

std::atomic<bool> quitRequested{false};

/// Headless runs and screenshots step at a fixed frame time, so that a run replays from its seed and input.
constexpr double FixedFrameTime = 1.0 / 60.0;
/// A frame never advances by more than this, whatever stalled the process.
constexpr double LongestFrame = 0.25;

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

/// What a run draws with, plays sound through and reads the pointer from.
struct Platform
{
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::SdlInput> mouse;
    std::unique_ptr<engine::ScriptedInput> script;
};

bool OpenPlatform(const Options& options, Platform& platform)
{
    if (!options.script.empty())
    {
        auto events = engine::ScriptedInput::LoadFile(options.script);
        if (!events)
        {
            std::fprintf(stderr, "tetherfall: %s\n", events.Error().c_str());
            return false;
        }
        platform.script = std::make_unique<engine::ScriptedInput>();
        for (const engine::PointerEvent& e : events.Value())
        {
            platform.script->Add(e);
        }
    }
    if (options.headless)
    {
        engine::Screen::Reset();
        platform.renderer = std::make_unique<engine::NullRenderer>();
        platform.audio = engine::Audio::OpenDevice(false);
        return true;
    }
    engine::WindowSettings settings;
    settings.hidden = !options.screenshot.empty();
    std::string error;
    platform.window = engine::Window::Create(settings, error);
    if (!platform.window)
    {
        std::fprintf(stderr, "tetherfall: cannot open the window: %s\n", error.c_str());
        return false;
    }
    platform.renderer = engine::GlRenderer::Create(error);
    if (!platform.renderer)
    {
        std::fprintf(stderr, "tetherfall: cannot start the renderer: %s\n", error.c_str());
        return false;
    }
    platform.audio = engine::Audio::OpenDevice(options.screenshot.empty());
    platform.mouse = std::make_unique<engine::SdlInput>();
    engine::Log::Info("Window " + std::to_string(engine::Screen::Width()) + "x" +
                      std::to_string(engine::Screen::Height()) + " on " + platform.window->DriverName() + ", " +
                      std::to_string(platform.window->MsaaSamples()) + "x MSAA; audio: " + platform.audio->Name());
    return true;
}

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
    vantrel::DebuggingManager::SetDeveloperMode(options.dev);
    vantrel::DebuggingManager::SetLogForced(options.log);
    vantrel::VantrelCore::Initialize();
    runtime.GetScene().LoadNow(game::GameSceneIndex);
}

/// Runs frames until the window closes, a quit is asked for, or the frame count is reached.
/// Returns false when the screenshot could not be written.
bool RunFrames(const Options& options, Platform& platform, engine::Runtime& runtime)
{
    engine::FrameDrawer drawer(*platform.renderer);
    // The developer tools draw over the frame once the launch has made them (log on, or --dev).
    std::unique_ptr<engine::DebugOverlayLayer> debugLayer;
    if (platform.window && (engine::DebugConsole::Current() || engine::FrameRateOverlay::Current()))
    {
        debugLayer = engine::DebugOverlayLayer::Create(*platform.window);
    }
    bool shotTaken = false;
    bool shotWritten = true;
    runtime.OnRender.Add(
        [&]
        {
            drawer.Draw(runtime.GetScene());
            if (debugLayer)
            {
                debugLayer->Draw();
            }
            if (!options.screenshot.empty() && !shotTaken && runtime.GetClock().realTime + 1e-9 >= options.screenshotAt)
            {
                shotTaken = true;
                shotWritten = platform.renderer->ReadPixels().SavePng(options.screenshot);
                runtime.RequestQuit();
            }
        });
    const bool fixedTime = options.headless || !options.screenshot.empty();
    FrameLimiter limiter;
    for (std::uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame)
    {
        if (quitRequested || runtime.QuitRequested())
        {
            break;
        }
        if (platform.window && !PumpWindowEvents(*platform.window, runtime, *platform.mouse))
        {
            break; // closed
        }
        const double delta = fixedTime ? FixedFrameTime : std::min(limiter.Wait(), LongestFrame);
        runtime.Frame(delta);
        platform.audio->Update(delta);
        if (platform.window)
        {
            platform.window->SwapBuffers();
        }
    }
    return shotWritten;
}

/// The desktop's rewarded-video network, from its settings asset and the --ad-failure override.
engine::LocalAdNetworkSettings AdNetworkSettings(const Options& options)
{
    auto loaded = engine::Resources::Load<engine::LocalAdNetworkSettings>(engine::LocalAdNetwork::SettingsPath);
    if (!loaded)
    {
        engine::Log::Error(loaded.Error());
    }
    engine::LocalAdNetworkSettings settings = loaded ? loaded.Value() : engine::LocalAdNetworkSettings{};
    if (!options.adFailure.empty())
    {
        engine::ParseAdFailure(options.adFailure, settings.failure);
    }
    return settings;
}

/// `--notifications`: the pending local notifications, earliest first, one per line.
int ListNotifications()
{
    const std::vector<engine::LocalNotification> pending = engine::LocalNotificationService::Pending();
    if (pending.empty())
    {
        std::puts("No pending notifications");
    }
    for (const engine::LocalNotification& n : pending)
    {
        std::printf("%s  %s: %s\n", engine::CalendarTime::Text(n.fireTime).c_str(), n.title.c_str(), n.text.c_str());
    }
    return 0;
}

} // namespace

void RequestQuit()
{
    quitRequested = true;
}

int RunApplication(const Options& options)
{
    if (!MakeDirectory(options.saveDir, "save") || !MakeDirectory(options.stateDir, "state"))
    {
        return 1;
    }
    quitRequested = false;
    engine::Log::SetConsoleEnabled(options.log);
    engine::Log::SetFile((std::filesystem::path(options.stateDir) / "tetherfall.log").string());

    const std::uint64_t seed = options.seed ? *options.seed : (options.headless ? 0 : std::random_device{}());
    engine::Random::Seed(seed);
    engine::Device::SetEmulatedPlatform(options.emulatePlatform);
    engine::ServiceDirectories::SetStateDir(options.stateDir);
    engine::ServiceDirectories::SetSaveDir(options.saveDir);
    if (options.notifications)
    {
        const int status = ListNotifications();
        engine::Log::SetFile({});
        return status;
    }
    engine::Log::Info("Tetherfall " TETHERFALL_VERSION " starting; seed " + std::to_string(seed));

    Platform platform;
    if (!OpenPlatform(options, platform))
    {
        engine::Log::SetFile({});
        return 1;
    }
    engine::Audio::SetDevice(platform.audio.get());
    engine::Input::Reset();
    engine::SaveStore store(options.saveDir);
    engine::SaveStore::SetDefault(&store);
    bool ok = true;
    {
        engine::Runtime runtime;
        runtime.AddSystem<engine::TweenManager>();
        runtime.AddSystem<engine::PhysicsWorld>();
        runtime.AddSystem<engine::NotificationDisplay>();
        runtime.AddSystem<engine::LocalAdNetwork>(AdNetworkSettings(options));
        engine::InputSource* source =
            platform.script ? static_cast<engine::InputSource*>(platform.script.get()) : platform.mouse.get();
        if (source)
        {
            source->Attach(runtime);
        }
        LoadFirstScene(options, runtime);
        ok = RunFrames(options, platform, runtime);
        // Closing: what going to the background saves is saved now too.
        runtime.Shutdown();
        engine::Log::Info("Tetherfall quit after " + std::to_string(runtime.GetClock().frameCount) + " frames");
        if (source)
        {
            source->Detach();
        }
    }
    engine::SaveStore::SetDefault(nullptr);
    engine::Audio::SetDevice(nullptr);
    engine::Log::SetFile({});
    if (!ok)
    {
        std::fprintf(stderr, "tetherfall: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

} // namespace app
