#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace engine
{

namespace
{

struct WindowMetrics
{
    Vec2 windowSize{1.0f};
    Vec2 drawableSize{1.0f};
};

WindowMetrics MetricsOf(std::uint32_t windowId)
{
    WindowMetrics metrics;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
    {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        int dw = 0;
        int dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (dw <= 0 || dh <= 0)
        {
            dw = w;
            dh = h;
        }
        metrics.windowSize = Vec2(float(std::max(w, 1)), float(std::max(h, 1)));
        metrics.drawableSize = Vec2(float(std::max(dw, 1)), float(std::max(dh, 1)));
    }
    return metrics;
}

/// Window points (origin top left) to drawable pixels (origin bottom left).
Vec2 FromWindowPoint(std::uint32_t windowId, int x, int y)
{
    const WindowMetrics m = MetricsOf(windowId);
    const Vec2 scale = m.drawableSize / m.windowSize;
    return Vec2(float(x) * scale.x, m.drawableSize.y - float(y) * scale.y);
}

/// Normalised touch coordinates (0..1, origin top left) to drawable pixels (origin bottom left).
Vec2 FromTouch(std::uint32_t windowId, float x, float y)
{
    const WindowMetrics m = MetricsOf(windowId);
    return Vec2(x * m.drawableSize.x, (1.0f - y) * m.drawableSize.y);
}

} // namespace

bool SdlInput::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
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
