#pragma once

namespace engine
{
class Runtime;
class SdlInput;
class Window;
} // namespace engine

namespace app
{

/// Takes every pending SDL event and hands it on: pointer events to the input source, focus lost
/// and gained to Runtime::SetFocus (a lost focus also cancels a held pointer), minimised and
/// restored to Runtime::SetPaused, size changes to the Screen. Returns false once the window has been
/// closed (the caller then shuts the runtime down and quits).
bool PumpWindowEvents(engine::Window& window, engine::Runtime& runtime, engine::SdlInput& input);

} // namespace app
