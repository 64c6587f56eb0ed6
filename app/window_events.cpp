/*
 * Empties the SDL queue in one call and sorts the events: a close request changes the result,
 * other window events steer the runtime, the pointer input or the screen size, and the rest go to
 * the input source.
 */
#include "app/window_events.h"

#include <SDL.h>

#include "engine/input/sdl_input.h"
#include "engine/render/window.h"
#include "engine/time/runtime.h"

namespace app
{

namespace
{

void HandleWindowEvent(const SDL_WindowEvent& event, engine::Window& window, engine::Runtime& runtime,
                       engine::SdlInput& input)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The pointer may be released while another window has the focus, so the press is dropped
        // here instead of waiting for its release.
        input.Cancel();
        runtime.SetFocus(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        runtime.SetFocus(true);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        runtime.SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        runtime.SetPaused(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        window.RefreshScreenSize();
        break;
    default:
        break;
    }
}

} // namespace

bool PumpWindowEvents(engine::Window& window, engine::Runtime& runtime, engine::SdlInput& input)
{
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        {
            // The loop carries on, so events queued behind the close are still handled, and none
            // of them sets the result back to true.
            open = false;
        }
        else if (event.type == SDL_WINDOWEVENT)
        {
            HandleWindowEvent(event.window, window, runtime, input);
        }
        else
        {
            input.HandleEvent(event);
        }
    }
    return open;
}

} // namespace app
