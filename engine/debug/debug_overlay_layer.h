#pragma once

#include <memory>

namespace engine
{

class Window;

/// Draws the developer tools over the frame on Dear ImGui: the debug console (its action buttons
/// and integer variables) while it is shown, and the frame-rate counter in its mode. It reads the
/// current DebugConsole and FrameRateOverlay each frame. While the console is under the pointer,
/// pointer events go to the console and not to the game. One layer at a time, on the window's
/// GL context. Main-thread use only.
class DebugOverlayLayer
{
public:
    /// Null when Dear ImGui cannot start on the window.
    static std::unique_ptr<DebugOverlayLayer> Create(Window& window);
    ~DebugOverlayLayer();
    DebugOverlayLayer(const DebugOverlayLayer&) = delete;
    DebugOverlayLayer& operator=(const DebugOverlayLayer&) = delete;

    /// Draws the visible tools over what was drawn this frame; nothing when none is visible.
    void Draw();

private:
    DebugOverlayLayer() = default;
};

} // namespace engine
