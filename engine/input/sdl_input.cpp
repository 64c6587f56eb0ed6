/*
 * Turns SDL mouse and finger events into the primary pointer. HandleEvent picks out the relevant
 * events, converts their positions to pixels and queues them in pending; Poll later replays the
 * queue into Input and empties it. Between events, activeFinger remembers which finger drives the
 * pointer, so that moves and lifts of other fingers are refused. Cancel replaces whatever was
 * queued with a single reset.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace engine
{

namespace
{

/// The window's size in points and its GL drawable's size in pixels (the window's when unknown).
void SizesOf(std::uint32_t windowId, Vec2& windowSize, Vec2& drawableSize)
{
    // For an id SDL does not know, both sizes stay 1 by 1, and the scale in WindowPointToPixel
    // comes out as 1.
    windowSize = Vec2(1.0f);
    drawableSize = Vec2(1.0f);
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
    {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        int dw = 0;
        int dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        windowSize = Vec2(float(w), float(h));
        drawableSize = dw > 0 && dh > 0 ? Vec2(float(dw), float(dh)) : windowSize;
    }
}

Vec2 FromWindowPoint(std::uint32_t windowId, int x, int y)
{
    Vec2 windowSize;
    Vec2 drawableSize;
    SizesOf(windowId, windowSize, drawableSize);
    return SdlInput::WindowPointToPixel(Vec2(float(x), float(y)), windowSize, drawableSize);
}

Vec2 FromTouch(std::uint32_t windowId, float x, float y)
{
    Vec2 windowSize;
    Vec2 drawableSize;
    SizesOf(windowId, windowSize, drawableSize);
    return SdlInput::TouchToPixel(Vec2(x, y), drawableSize);
}

} // namespace

// With a window of 800 by 600 points and a drawable of 1600 by 1200 pixels the scale is 2, so the
// point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vec2 SdlInput::WindowPointToPixel(Vec2 point, Vec2 windowSize, Vec2 drawableSize)
{
    windowSize = glm::max(windowSize, Vec2(1.0f));
    drawableSize = glm::any(glm::lessThan(drawableSize, Vec2(1.0f))) ? windowSize : drawableSize;
    const Vec2 scale = drawableSize / windowSize;
    return Vec2(point.x * scale.x, drawableSize.y - point.y * scale.y);
}

// On a drawable of 1600 by 1200 pixels, the touch (0.25, 0.25) becomes (400, 900).
Vec2 SdlInput::TouchToPixel(Vec2 touch, Vec2 drawableSize)
{
    drawableSize = glm::max(drawableSize, Vec2(1.0f));
    return Vec2(touch.x * drawableSize.x, (1.0f - touch.y) * drawableSize.y);
}

bool SdlInput::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Taking SDL's synthesised mouse events as well would report one touch twice, since the
        // finger events are queued too.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        {
            return false;
        }
        pending.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                           FromWindowPoint(event.button.windowID, event.button.x, event.button.y)});
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
        {
            return false;
        }
        pending.push_back({Kind::Move, FromWindowPoint(event.motion.windowID, event.motion.x, event.motion.y)});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return HandleFinger(event);
    default:
        return false;
    }
}

bool SdlInput::HandleFinger(const SDL_Event& event)
{
    const std::int64_t finger = std::int64_t(event.tfinger.fingerId);
    const Vec2 position = FromTouch(event.tfinger.windowID, event.tfinger.x, event.tfinger.y);
    if (event.type == SDL_FINGERDOWN)
    {
        if (activeFinger && !Input::MultiTouchEnabled())
        {
            return false; // only the first finger counts
        }
        if (activeFinger)
        {
            // Input ignores the edge of a press while the pointer is held, so a release must go
            // first to give the new finger its own down edge. From here on the earlier finger no
            // longer matches activeFinger, and its events are refused.
            pending.push_back({Kind::Release, position});
        }
        activeFinger = finger;
        pending.push_back({Kind::Press, position});
        return true;
    }
    if (!activeFinger || *activeFinger != finger)
    {
        return false;
    }
    if (event.type == SDL_FINGERUP)
    {
        activeFinger.reset();
        pending.push_back({Kind::Release, position});
    }
    else
    {
        pending.push_back({Kind::Move, position});
    }
    return true;
}

void SdlInput::Cancel()
{
    // Emptying the queue puts the Cancel entry at its front, so a press that arrives later in the
    // same frame is replayed after the reset and still counts.
    pending.clear();
    activeFinger.reset();
    pending.push_back({Kind::Cancel, Vec2(0.0f)});
}

void SdlInput::Poll()
{
    for (const Pending& p : pending)
    {
        switch (p.kind)
        {
        case Kind::Press:
            Input::Press(p.position);
            break;
        case Kind::Release:
            Input::Release(p.position);
            break;
        case Kind::Move:
            Input::Move(p.position);
            break;
        case Kind::Cancel:
        {
            // Reset also zeroes the position, so the last one is saved and put back. The pointer
            // ends up not held, without an up edge and without jumping to the corner.
            const Vec2 last = Input::PointerPosition();
            Input::Reset();
            Input::Move(last);
            break;
        }
        }
    }
    pending.clear();
}

} // namespace engine
