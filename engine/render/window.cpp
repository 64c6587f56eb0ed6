/*
 * Opens an SDL window with an OpenGL context, shows its frames and keeps Screen's size equal to
 * the drawable's. Create sets things up in a fixed order: video driver, SDL, window, context,
 * version check. The destructor undoes whatever part of that was reached, so a failed Create
 * cleans up simply by dropping the object.
 */
#include "engine/render/window.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/render/screen.h"

namespace engine
{

namespace
{

// A variable that is set but empty counts as no display.
bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Must run before the window is created, because SDL picks the pixel format then. The reset clears
// what an earlier attempt left behind.
void SetContextAttributes(int samples)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error)
{
    // The hint has to be set before SDL's video starts. A driver named in the environment takes
    // precedence.
    if (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER"))
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Made only after SDL has started, since the destructor quits the subsystem unconditionally.
    std::unique_ptr<Window> result(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // With 4 samples asked for, tries 4 and then 0, with a new window each time. With 0 or 1 the
    // first attempt is already without multisampling, so the loop ends after it.
    for (int samples : {settings.msaaSamples, 0})
    {
        SetContextAttributes(samples);
        result->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
        if (result->window)
        {
            result->context = SDL_GL_CreateContext(result->window);
            if (result->context)
            {
                result->samples = samples > 1 ? samples : 1;
                break;
            }
            SDL_DestroyWindow(result->window);
            result->window = nullptr;
        }
        if (samples <= 1)
        {
            break;
        }
    }
    if (!result->context)
    {
        error = std::string("cannot create an OpenGL 3.3 core window: ") + SDL_GetError();
        return nullptr; // the destructor quits the video subsystem
    }
    SDL_GL_MakeCurrent(result->window, result->context);
    // Needs the context made current just above. A refusal by the driver is ignored here, and the
    // window opens anyway.
    Screen::SetVSyncCount(settings.vsync ? 1 : 0);
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    result->RefreshScreenSize();
    return result;
}

Window::~Window()
{
    if (context)
    {
        if (previousFrame)
        {
            // A fence belongs to the context, so it goes while the context still exists.
            glDeleteSync(static_cast<GLsync>(previousFrame));
        }
        SDL_GL_DeleteContext(context);
    }
    if (window)
    {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::PixelWidth() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::PixelHeight() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

std::string Window::DriverName() const
{
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(window);
    // The first swap has no earlier fence to wait for. On later ones the fence stands after the
    // previous swap, so one frame at most is still pending when this returns.
    if (previousFrame)
    {
        constexpr GLuint64 Second = 1000000000;
        const GLsync fence = static_cast<GLsync>(previousFrame);
        // The flush bit makes sure the fence reaches the GPU, so the wait can end. The limit is in
        // nanoseconds: after one second the call goes on regardless.
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, Second);
        glDeleteSync(fence);
    }
    previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    RefreshScreenSize();
}

void Window::RefreshScreenSize()
{
    Screen::SetSize(PixelWidth(), PixelHeight());
}

} // namespace engine
