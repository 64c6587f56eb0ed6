#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"

namespace engine
{
class AudioDevice;
class Renderer;
class Runtime;
class SaveStore;
class ScriptedInput;
class SdlInput;
class Window;
} // namespace engine

namespace app
{

/// One run of the game or the sandbox: the directories, the log and the seed, the window (or none), the
/// renderer, the audio device, the save store, the runtime with its systems, the pointer source and the first
/// scene. The application's main loop and the play harness both drive one. One session at a time.
class Session
{
public:
    /// Headless runs and screenshots step at this fixed frame time, so that a run replays from its seed and input.
    static constexpr double FixedFrameTime = 1.0 / 60.0;

    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Starts everything; false with a message on stderr (and nothing left open) when something cannot start.
    bool Open(const Options& options);
    /// Runs one frame of `delta` real seconds (the fixed frame time in headless runs and screenshots).
    void Frame(double delta);
    /// Closing: what going to the background saves is saved now too. Safe to call twice.
    void Close();

    bool IsOpen() const { return runtime != nullptr; }
    const Options& GetOptions() const { return options; }
    engine::Runtime& GetRuntime() { return *runtime; }
    engine::Renderer& GetRenderer();
    engine::Window* GetWindow();
    engine::SdlInput* Mouse();
    /// The scripted pointer when the run reads no mouse (headless, scripts, the harness); null otherwise.
    engine::ScriptedInput* ScriptedPointer();
    /// Whether frames step at the fixed frame time.
    bool FixedTime() const { return options.headless || !options.screenshot.empty() || options.autoplay; }

private:
    struct Platform;

    Options options;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<engine::SaveStore> store;
    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace app
