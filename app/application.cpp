#include "app/application.h"

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "app/autoplay_runner.h"
#include "app/frame_limiter.h"
#include "app/game_harness.h"
#include "app/play_script.h"
#include "app/session.h"
#include "app/window_events.h"
#include "engine/core/private_files.h"
#include "engine/debug/debug_console.h"
#include "engine/debug/debug_overlay_layer.h"
#include "engine/debug/frame_rate_overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/services/calendar_time.h"
#include "engine/services/local_notification_service.h"
#include "engine/services/service_directories.h"
#include "engine/time/runtime.h"
#include "engine/ui/frame_drawer.h"

namespace app
{

namespace
{

std::atomic<bool> quitRequested{false};

/// A frame never advances by more than this, whatever stalled the process.
constexpr double LongestFrame = 0.25;

/// Runs frames until the window closes, a quit is asked for, or the frame count is reached.
void RunFrames(const Options& options, Session& session)
{
    engine::Runtime& runtime = session.GetRuntime();
    FrameLimiter limiter;
    for (std::uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame)
    {
        if (quitRequested || runtime.QuitRequested())
        {
            break;
        }
        if (session.GetWindow() && !PumpWindowEvents(*session.GetWindow(), runtime, *session.Mouse()))
        {
            break; // closed
        }
        session.Frame(session.FixedTime() ? Session::FixedFrameTime : std::min(limiter.Wait(), LongestFrame));
    }
}

/// `--script FILE`: the play script against the running game; false when a line failed.
bool RunScript(const PlayScript& script, Session& session)
{
    GameHarness harness;
    harness.Attach(session);
    const Options& options = session.GetOptions();
    const bool held = RunPlayScript(script, harness, stdout, stderr, options.script, options.scriptLimit);
    harness.Close();
    return held;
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

/// `--autoplay`: every level × seed from a fresh save, a JSON line each, then the table.
int Autoplay(const Options& options)
{
    AutoplayRunner::Settings settings;
    settings.firstLevel = options.firstLevel;
    settings.lastLevel = options.lastLevel;
    settings.firstSeed = options.seed.value_or(0);
    settings.seeds = options.seeds;
    settings.player.revive = options.revive;
    settings.player.specialRope = options.specialRope;
    settings.tapShots = options.tapShots;
    const AutoplayReport report = AutoplayRunner::PlayAll(settings, stdout);
    std::fputs(report.Summary().c_str(), stdout);
    return 0;
}

} // namespace

void RequestQuit()
{
    quitRequested = true;
}

int RunApplication(const Options& options)
{
    quitRequested = false;
    if (options.notifications)
    {
        // The save dir is made as a run would make it, so that a first listing leaves it ready.
        engine::PrivateFiles::MakeFolders(options.saveDir);
        engine::ServiceDirectories::SetStateDir(options.stateDir);
        engine::ServiceDirectories::SetSaveDir(options.saveDir);
        return ListNotifications();
    }
    if (options.autoplay)
    {
        return Autoplay(options);
    }
    PlayScript script;
    if (!options.script.empty())
    {
        auto loaded = PlayScript::LoadFile(options.script);
        if (!loaded)
        {
            std::fprintf(stderr, "tetherfall: %s\n", loaded.Error().c_str());
            return 1;
        }
        script = std::move(loaded.Value());
    }
    Session session;
    if (!session.Open(options))
    {
        return 1;
    }
    engine::Runtime& runtime = session.GetRuntime();
    engine::FrameDrawer drawer(session.GetRenderer());
    // The developer tools draw over the frame once the launch has made them (log on, or --dev).
    std::unique_ptr<engine::DebugOverlayLayer> debugLayer;
    if (session.GetWindow() && (engine::DebugConsole::Current() || engine::FrameRateOverlay::Current()))
    {
        debugLayer = engine::DebugOverlayLayer::Create(*session.GetWindow());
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
            if (!options.screenshot.empty() && !shotTaken &&
                runtime.GetClock().realTime + 1e-9 >= options.ScreenshotSeconds())
            {
                shotTaken = true;
                shotWritten = session.GetRenderer().ReadPixels().SavePng(options.screenshot);
                runtime.RequestQuit();
            }
        });
    bool held = true;
    if (!options.script.empty())
    {
        held = RunScript(script, session);
    }
    else
    {
        RunFrames(options, session);
    }
    runtime.OnRender.Clear();
    debugLayer.reset();
    session.Close();
    if (!shotWritten)
    {
        std::fprintf(stderr, "tetherfall: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    return held ? 0 : 1;
}

} // namespace app
