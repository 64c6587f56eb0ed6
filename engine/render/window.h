#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine
{

struct WindowSettings
{
    std::string title = "Tetherfall";
    /// Window size in screen points (portrait by default).
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    /// Samples per pixel; 0 or 1 for none. Falls back to none when the driver refuses it.
    int msaaSamples = 4;
    bool vsync = false;
    /// A window that is never shown (screenshots and tests).
    bool hidden = false;
};

/// The SDL window with its OpenGL 3.3 core context, current on the calling thread while the window
/// lives. Creating it initialises SDL's video subsystem; destroying it deletes the context and quits
/// that subsystem. With no X or Wayland display, SDL's offscreen driver is chosen, which still gives
/// a real GL context through EGL. One window at a time.
class Window
{
public:
    /// Null, with the reason in `error`, when SDL, the window or the GL context cannot be created.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the GL drawable in pixels (larger than the window's size in points on high-DPI
    /// screens). Also what Screen reports.
    int PixelWidth() const;
    int PixelHeight() const;
    /// Samples per pixel obtained (1 when multisampling is off).
    int MsaaSamples() const { return samples; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen", …).
    std::string DriverName() const;

    /// Shows the frame drawn since the last call, then brings Screen's size up to date with the
    /// drawable (which changes without a resize event when the window moves to a screen of another
    /// pixel density). Keeps at most one frame queued in the driver: the call waits until the frame before
    /// this one has been drawn, so that a drawable which presents without waiting (an offscreen one, no
    /// vsync) cannot pile up frames, and the memory to hold them, in the driver.
    void SwapBuffers();
    /// Updates Screen's size from the drawable; call after a resize event.
    void RefreshScreenSize();

    SDL_Window* Handle() const { return window; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int samples = 1;
    /// The fence after the frame swapped last (a GLsync), waited for at the next swap.
    void* previousFrame = nullptr;
};

} // namespace engine
