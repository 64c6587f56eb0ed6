/*
 * Holds the one pointer state that input sources write and gameplay reads: BeginFrame clears the
 * edges, then Press and Release set them anew.
 */
#include "engine/input/input.h"

#include "engine/core/reset_registry.h"

namespace engine
{

void Input::BeginFrame()
{
    state.down = false;
    state.up = false;
}

void Input::Press(Vec2 position)
{
    state.position = position;
    // Only a change of held makes an edge, so a repeated press just moves the pointer.
    if (!state.held)
    {
        state.down = true;
        state.held = true;
    }
}

void Input::Release(Vec2 position)
{
    state.position = position;
    if (state.held)
    {
        state.up = true;
        state.held = false;
    }
}

void Input::Move(Vec2 position)
{
    state.position = position;
}

void Input::Reset()
{
    state = {};
}

namespace
{
[[maybe_unused]] const bool resetRegistered = engine::ResetRegistry::Add("engine::Input", &Input::Reset);
} // namespace

} // namespace engine
