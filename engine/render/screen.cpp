/*
 * Holds the display settings as process-wide values and registers Reset during static
 * initialisation.
 */
#include "engine/render/screen.h"

#include "engine/core/reset_registry.h"

#include <SDL.h>

#include <algorithm>

namespace engine
{

void Screen::SetSize(int pixelWidth, int pixelHeight)
{
    // At least 1, so that Aspect never divides by zero.
    width = std::max(pixelWidth, 1);
    height = std::max(pixelHeight, 1);
}

bool Screen::SetVSyncCount(int count)
{
    // Stored before the context is checked, so the count is kept even when false is returned.
    vSyncCount = std::max(count, 0);
    return SDL_GL_GetCurrentContext() != nullptr && SDL_GL_SetSwapInterval(vSyncCount) == 0;
}

void Screen::Reset()
{
    width = DefaultWidth;
    height = DefaultHeight;
    targetFrameRate = 60;
    vSyncCount = 0;
}

namespace
{
[[maybe_unused]] const bool resetRegistered = engine::ResetRegistry::Add("engine::Screen", &Screen::Reset);
} // namespace

} // namespace engine
